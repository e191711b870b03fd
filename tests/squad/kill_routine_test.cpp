// The kill routine: its steps around the game's hook, once per soldier, the death notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/squad/aim_rotation.h"
#include "platform/squad/health.h"
#include "platform/squad/hit_box.h"
#include "platform/squad/ragdoll_body.h"
#include "platform/squad/soldier_ai.h"
#include "platform/squad/soldier_gun.h"
#include "platform/squad/soldier_queries.h"
#include "tests/squad/squad_fixture.h"

using namespace squad;
using squad_test::Journal;
using squad_test::SquadWorld;

namespace {

// Kills soldiers by shot and by script, then checks what the kill routine did and in what order.
// KillFixture builds a template whose health and hit boxes are the recording subclasses below;
// they write into one shared journal, so its lines show the order of events across separate
// objects. A test usually spawns a copy of the template, runs the world briefly, kills the soldier
// and compares the journal with the state of his parts. Tests that need no recording use
// SquadWorld directly.
std::string onOff(bool on) { return on ? "on" : "off"; }

// What the kit's own parts look like, as the game's step would see them.
std::string snapshot(engine::GameObject& root) {
    // The parts are looked up anew on each call, so the text holds the state at that moment. They
    // are used without null checks: the root must be a complete soldier with at least one ragdoll
    // collider.
    SoldierParts p = soldierParts(root);
    const Health& h = *p.health;
    return "ragdoll=" + std::string(p.ragdoll->isKinematic ? "kinematic" : "dynamic") +
           " collider=" + onOff(h.ragdollColliders.at(0)->enabled()) + " aim=" + onOff(p.aim->enabled()) +
           " animator=" + onOff(p.animator->enabled()) + " gun=" + onOff(p.gun->enabled()) +
           " health=" + onOff(p.health->enabled()) + " ai=" + std::string(stateName(p.ai->state()));
}

class RecordingHealth : public engine::Behaviour<RecordingHealth, Health> {
public:
    // The copy test compares className() with this text.
    static constexpr std::string_view kClassName = "RecordingHealth";
    Journal journal;
    // Empty unless a test sets it on the spawned soldier, so onKilled checks it before calling.
    std::function<void(RecordingHealth&)> during;  // runs inside the game's step
    int gameCompleted = 0;

    // The base call comes first to keep Health's own operations in the list. The counter's lambda
    // captures this, so the count lands on the object that registered it.
    void listOperations(engine::Operations& ops) override {
        Health::listOperations(ops);
        ops.add("GameComplete", [this] { ++gameCompleted; });
        ops.add("AdBreakPanelFalse", [] {});
    }

protected:
    void onKilled() override {
        // Written before the callback runs, so the snapshot shows the parts as the routine handed
        // them over, whatever the callback then does.
        journal->push_back("game step: " + snapshot(gameObject()));
        if (during) during(*this);
    }
};

// The game's hit box death: removes its own collider, moves to layer 0, writes a line.
class RecordingHitBox : public engine::Behaviour<RecordingHitBox, HitBox> {
public:
    static constexpr std::string_view kClassName = "RecordingHitBox";
    Journal journal;
    void onDeathNotice() override {
        // A box may have no collider, hence the check. The removal itself takes effect at the end
        // of the frame.
        if (engine::BoxCollider* c = collider()) c->destroy();
        gameObject().layer = 0;
        journal->push_back("notice " + gameObject().name);
    }
};

struct KillFixture : SquadWorld {
    // Initialised before the constructor body, so the factories below have a journal to hand out.
    // Copies of the template hold the same pointer and write to the same list.
    Journal journal = std::make_shared<std::vector<std::string>>();
    engine::GameObject* tmpl = nullptr;
    KillFixture() {
        SoldierOptions o;
        o.makeHealth = [this] {
            auto h = std::make_unique<RecordingHealth>();
            h->journal = journal;
            return h;
        };
        o.makeHitBox = [this] {
            auto h = std::make_unique<RecordingHitBox>();
            h->journal = journal;
            return h;
        };
        tmpl = &soldierTemplate(o);
    }
    // Casting to a reference throws std::bad_cast if the soldier does not carry a RecordingHealth,
    // so a wrong template fails at once.
    RecordingHealth& healthOf(const SoldierParts& p) { return dynamic_cast<RecordingHealth&>(*p.health); }
    static void headShot(const SoldierParts& p, float amount) { p.head->applyDamage(amount, fps::HitInfo{}); }
};

}  // namespace

TEST(KillRoutine, KitStepsRunAroundTheGameStepInOrder) {
    KillFixture f;
    SoldierParts s = f.spawn(*f.tmpl, {0, 0, 0});
    f.run(0.1);
    f.headShot(s, 1000);

    // The notices come before the game's step. By then the ragdoll is already dynamic with its
    // collider on, while aim, animator, gun, health and AI are still untouched.
    EXPECT_EQ(*f.journal, (std::vector<std::string>{
                              "notice Head",
                              "notice Body",
                              "notice Legs",
                              "game step: ragdoll=dynamic collider=on aim=on animator=on gun=on health=on ai=Idle",
                          }));
    // No frame has run since the shot, so the whole routine must finish inside the damage call.
    EXPECT_EQ(snapshot(*s.root), "ragdoll=dynamic collider=on aim=off animator=off gun=off health=off ai=Dead");
    // The snapshot gives the AI's state but not whether the component is enabled, so that is
    // checked apart.
    EXPECT_FALSE(s.ai->enabled());
    EXPECT_FALSE(s.health->alive());
}

TEST(KillRoutine, EverySoldierDiesOnceHoweverOftenItIsHitAfterwards) {
    struct Case {
        const char* name;
        std::function<void(KillFixture&, SoldierParts&)> hitAgain;
        bool hitInsideGameStep = false;
    };
    auto none = [](KillFixture&, SoldierParts&) {};
    const Case cases[] = {
        {"more head shots",
         [](KillFixture& f, SoldierParts& s) {
             for (int i = 0; i < 5; ++i) f.headShot(s, 50);
         }},
        {"scripted kills", [](KillFixture&, SoldierParts& s) { EXPECT_FALSE(killSoldier(*s.health)); }},
        {"a shot of nothing", [](KillFixture&, SoldierParts& s) { s.legs->applyDamage(0, {}); }},
        {"a hit landing inside the game's step", none, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KillFixture f;
        SoldierParts s = f.spawn(*f.tmpl, {0, 0, 0});
        bool hitOnce = c.hitInsideGameStep;
        f.healthOf(s).during = [&hitOnce](RecordingHealth& h) {
            // The flag is cleared before the nested hit. If that hit did start the routine again,
            // the second pass would not hit a third time, and the test would count two steps
            // instead of recursing without end.
            if (std::exchange(hitOnce, false)) h.applyDamage(500, {});
        };
        f.run(0.1);
        f.headShot(s, 1000);
        // Hit once in the same frame as the death and once more half a second later, when
        // end-of-frame removals are done.
        c.hitAgain(f, s);
        f.run(0.5);
        c.hitAgain(f, s);
        auto count = [&](const std::string& prefix) {
            // rfind with position 0 can match only at the start of the line, so this counts lines
            // beginning with the prefix.
            return std::count_if(f.journal->begin(), f.journal->end(),
                                 [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        };
        EXPECT_EQ(count("game step"), 1);
        // One each for head, body and legs.
        EXPECT_EQ(count("notice"), 3);
    }
}

TEST(KillRoutine, DeathNoticeReachesEveryHitBoxAndTheGameStepTakesThemOutOfPlay) {
    KillFixture f;
    SoldierParts s = f.spawn(*f.tmpl, {0, 0, 0});
    f.run(0.1);
    ASSERT_EQ(s.health->hitBoxes().size(), 3u);
    // A scripted kill has no shot and no box that was struck, yet each box must still get its
    // notice.
    killSoldier(*s.health);
    f.run(1.0 / 60);  // removals happen at the end of the frame
    for (HitBox* box : {s.head, s.body, s.legs}) {
        SCOPED_TRACE(box->gameObject().name);
        EXPECT_EQ(box->collider(), nullptr);
        EXPECT_EQ(box->gameObject().layer, 0);
    }
    // Nothing of the soldier but its ragdoll collider is left for a shot to find.
    engine::RaycastHit hit;
    // The ray runs from z = -5 to z = 5 at height 1.7, through the place where the soldier stands.
    // Only a sixtieth of a second has passed since his death.
    ASSERT_TRUE(f.world.physics().raycast({0, 1.7f, -5}, {0, 0, 1}, 10, hit));
    EXPECT_EQ(hit.collider, s.health->ragdollColliders.at(0).get());
}

TEST(KillRoutine, AFallenBodyNoLongerCarriesTheLivingTag) {
    KillFixture f;
    SoldierParts fallen = f.spawn(*f.tmpl, {0, 0, 0});
    SoldierParts standing = f.spawn(*f.tmpl, {3, 0, 0});
    std::string tagInGameStep;
    // Kept as a string because the tag has changed by the time the damage call returns.
    f.healthOf(fallen).during = [&](RecordingHealth& h) { tagInGameStep = h.gameObject().tag.str(); };
    f.run(0.1);
    // Two, not three: the template they were copied from is not among them.
    ASSERT_EQ(f.world.findWithTag("Enemy").size(), 2u);
    f.headShot(fallen, 1000);
    EXPECT_EQ(tagInGameStep, "Enemy") << "the game's step still sees the soldier it counts";
    EXPECT_EQ(fallen.root->tag, Health::kDeadTag);
    EXPECT_EQ(f.world.findWithTag("Enemy"), (std::vector<engine::GameObject*>{standing.root}));
    // Shot again as a body, or killed again by a script, it stays what it is.
    f.headShot(fallen, 50);
    EXPECT_FALSE(killSoldier(*fallen.health));
    f.run(1.0);
    EXPECT_EQ(f.world.findWithTag(Health::kDeadTag), (std::vector<engine::GameObject*>{fallen.root}));
    EXPECT_EQ(standing.root->tag, "Enemy");
}

TEST(KillRoutine, AlreadyDisabledHealthSkipsTheRoutineButTheDeathCheckStillStopsTheAi) {
    KillFixture f;
    SoldierParts s = f.spawn(*f.tmpl, {0, 0, 0});
    f.run(0.1);
    s.health->setEnabled(false);
    f.headShot(s, 1000);
    // Neither the notices nor the game's step ran, and the ragdoll and gun below keep their living
    // state. The Dead state and the tag therefore do not depend on the routine having run.
    EXPECT_TRUE(f.journal->empty());
    EXPECT_TRUE(s.ragdoll->isKinematic);
    EXPECT_TRUE(s.gun->enabled());
    EXPECT_EQ(s.ai->state(), SoldierState::Dead);
    EXPECT_EQ(s.root->tag, Health::kDeadTag) << "uncounted, but a body all the same";
}

TEST(KillRoutine, GameSubclassAndItsOperationsSurviveTheCopy) {
    KillFixture f;
    SoldierParts s = f.spawn(*f.tmpl, {0, 0, 0});
    auto* copy = dynamic_cast<RecordingHealth*>(s.health);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->className(), "RecordingHealth");
    EXPECT_TRUE(copy->callOperation("GameComplete"));
    EXPECT_TRUE(copy->hasOperation("AdBreakPanelFalse"));
    // Shows that the operation is bound to the spawned copy and not to the template, whose own
    // counter would have gone up instead.
    EXPECT_EQ(copy->gameCompleted, 1);
    EXPECT_NE(dynamic_cast<RecordingHitBox*>(s.head), nullptr);

    SquadWorld plain;
    SoldierParts p = plain.spawn(plain.soldierTemplate(), {0, 0, 0});
    EXPECT_FALSE(p.health->hasOperation("GameComplete"));
}

TEST(KillRoutine, RagdollFallsOnScaledTimeAndLiesStill) {
    SquadWorld w;
    SoldierParts s = w.spawn(w.soldierTemplate(), {0, 0, 0});
    w.run(1.0);
    EXPECT_EQ(s.ragdoll->tippedDegrees(), 0);  // held while alive
    killSoldier(*s.health);
    w.world.time().setTimeScale(0);
    w.run(1.0);
    // Exact zero: one second of frames at time scale 0 must add no tilt at all, although the
    // ragdoll has already been released.
    EXPECT_EQ(s.ragdoll->tippedDegrees(), 0);  // a frozen world holds it
    w.world.time().setTimeScale(1);
    w.run(0.3);
    EXPECT_TRUE(s.ragdoll->falling());
    w.run(1.0);
    ASSERT_TRUE(s.ragdoll->resting());
    // Taken once the body rests, then compared after another second to show that it no longer
    // moves.
    float headHeight = s.head->gameObject().transform().position().y;
    EXPECT_LT(headHeight, 0.5f);
    w.run(1.0);
    EXPECT_FLOAT_EQ(s.head->gameObject().transform().position().y, headHeight);
}
