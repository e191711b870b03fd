// Captains and formation followers, and the game's SquadMemberSetter.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/squad/flat_math.h"
#include "platform/squad/formation_follower.h"
#include "platform/squad/health.h"
#include "platform/squad/soldier_ai.h"
#include "platform/squad/soldier_queries.h"
#include "platform/squad/squad_captain.h"
#include "platform/squad/squad_settings.h"
#include "presentation/squad_member_setter.h"
#include "tests/squad/squad_fixture.h"

using namespace squad;
using squad_test::SquadWorld;

namespace {

// A captain at the origin facing +Z and two members some way off, given wedge slots.
struct Squad : SquadWorld {
    // Members are built in the order they are declared: the base has already loaded the scene,
    // then come the template, its copies and the components added to them. Reordering these lines
    // would use a reference or a root before it exists.
    engine::GameObject& tmpl = soldierTemplate();
    SoldierParts captain = spawn(tmpl, {0, 0, 0});
    SoldierParts left = spawn(tmpl, {-8, 0, 6});
    SoldierParts right = spawn(tmpl, {9, 0, 4});
    SquadCaptain& cap = captain.root->addComponent<SquadCaptain>();
    FormationFollower& leftF = left.root->addComponent<FormationFollower>();
    FormationFollower& rightF = right.root->addComponent<FormationFollower>();

    // The list is set first, since arrangeWedge is given no members of its own to place.
    Squad() {
        cap.setSquadMembers({&leftF, &rightF});
        cap.arrangeWedge(2.5f);
    }
    // The slot is worked out from the captain's present position and heading, so moving the
    // captain can make this false at once. A follower may stop anywhere within arriveDistance; the
    // extra millimetre absorbs rounding.
    bool inSlot(const FormationFollower& f) const {
        return flatDistance(f.transform().position(), f.slotPosition(cap)) <= f.arriveDistance + 1e-3f;
    }
};

}  // namespace

TEST(Formation, MembersWalkToTheirSlotsAndKeepThemAsTheCaptainMoves) {
    Squad s;
    s.run(6);
    EXPECT_TRUE(s.inSlot(s.leftF));
    EXPECT_TRUE(s.inSlot(s.rightF));
    // With the slots over two metres apart, both members being in place cannot mean that they
    // share one spot.
    EXPECT_GT(flatDistance(s.leftF.slotPosition(s.cap), s.rightF.slotPosition(s.cap)), 2.0f);
    EXPECT_NEAR(yawOf(s.left.root->transform().forward()), 0, 1e-2);

    // The captain is put there in one step and turned to face +X, so both members must walk to new
    // slots and turn to the new heading.
    s.captain.root->transform().setPosition({10, 0, 0});
    s.captain.root->transform().setRotation(engine::Quat::euler(0, 90, 0));
    s.run(6);
    EXPECT_TRUE(s.inSlot(s.leftF));
    EXPECT_TRUE(s.inSlot(s.rightF));
    // Slots turn with the captain: both are now behind it on the -X side.
    EXPECT_LT(s.leftF.transform().position().x, 10);
    EXPECT_LT(s.rightF.transform().position().x, 10);
    EXPECT_NEAR(yawOf(s.right.root->transform().forward()), 90, 1e-2);
}

// After the captain stops leading, it is moved ten metres. A member that still followed would set
// off within the two seconds, so unchanged positions prove that it holds.
TEST(Formation, MembersHoldStillWhenTheCaptainStopsLeading) {
    struct Case {
        const char* name;
        std::function<void(Squad&)> stopLeading;
    };
    const Case cases[] = {
        {"captain dead", [](Squad& s) { killSoldier(*s.captain.health); }},
        {"captain fighting",
         [](Squad& s) {
             s.captain.ai->alert({0, 0.9f, 20});
         }},
        {"squad ai off", [](Squad& s) { setAiEnabled(s.world, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new squad for each case, because a dead or fighting captain is not restored.
        Squad s;
        s.run(6);
        ASSERT_TRUE(s.inSlot(s.leftF));
        c.stopLeading(s);
        // Checked before another frame runs: leading() has to change at once.
        EXPECT_FALSE(s.cap.leading());
        engine::Vec3 l = s.leftF.transform().position(), r = s.rightF.transform().position();
        s.captain.root->transform().setPosition({10, 0, 0});
        s.run(2);
        EXPECT_EQ(s.leftF.transform().position(), l);
        EXPECT_EQ(s.rightF.transform().position(), r);
    }
}

TEST(Formation, DeadOrFightingMemberLeavesTheFormation) {
    Squad s;
    s.run(6);
    killSoldier(*s.left.health);
    s.right.ai->alert({20, 0.9f, 20});
    // Moves the slots ten metres back, so that neither member is in place by chance when checked.
    s.captain.root->transform().setPosition({0, 0, -10});
    engine::Vec3 l = s.leftF.transform().position();
    s.run(2);
    EXPECT_EQ(s.leftF.transform().position(), l);
    // The fighting member may move on its own account, so its position is not compared; it only
    // has to be out of the formation.
    EXPECT_FALSE(s.rightF.following());
    EXPECT_FALSE(s.inSlot(s.rightF));
}

// Each case fills the captain's list directly, lets the scene go live and compares the list with
// the expected one. An empty given list clears the captain's, whereas a setter without a captain
// leaves it alone.
TEST(SquadMemberSetter, OnCreationReplacesTheCaptainsList) {
    struct Case {
        const char* name;
        std::vector<int> before;  // indices of the members the captain starts with
        std::vector<int> given;   // indices handed over by the setter
        bool withCaptain;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"replaces", {0}, {1, 2}, true, {1, 2}},
        {"empties", {0, 1}, {}, true, {}},
        {"keeps order as given", {}, {2, 0}, true, {2, 0}},
        {"no captain: nothing changes", {0}, {1, 2}, false, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SquadCaptain* captain = nullptr;
        std::vector<FormationFollower*> members;
        // Declared after captain and members, which the scene builder fills by reference, so the
        // world is destroyed before them.
        engine::World world;
        // Built as a scene builder would: the setter gets its creation call when the scene goes live.
        world.registerScene("Squad", 0, [&](engine::Scene& scene) {
            engine::GameObject& tmpl = buildSoldierTemplate(scene, "rival", "Enemy");
            captain = &scene.instantiate(tmpl, {}, {}).addComponent<SquadCaptain>();
            for (int i = 0; i < 3; ++i)
                members.push_back(&scene.instantiate(tmpl, {static_cast<float>(4 * i + 4), 0, 0}, {})
                                       .addComponent<FormationFollower>());
            for (int i : c.before) captain->squadMembers.emplace_back(members[static_cast<std::size_t>(i)]);
            auto& setter = scene.create("SquadMemberSetter").addComponent<presentation::SquadMemberSetter>();
            // Left unset in the last case, which is how a setter with no captain is made.
            if (c.withCaptain) setter.captain = captain;
            for (int i : c.given) setter.squadMembers.emplace_back(members[static_cast<std::size_t>(i)]);
        });
        // Runs the builder and then the creation calls, so captain and members are filled in only
        // from here on.
        world.loadSceneNow("Squad");
        std::vector<FormationFollower*> listed;
        for (auto& m : captain->squadMembers) listed.push_back(m.get());
        std::vector<FormationFollower*> expected;
        for (int i : c.after) expected.push_back(members[static_cast<std::size_t>(i)]);
        // Vector equality includes the order, so {2, 0} would not match {0, 2}.
        EXPECT_EQ(listed, expected);
    }
}

TEST(SquadMemberSetter, TheCaptainLeadsOnlyTheMembersItWasGiven) {
    Squad s;
    engine::GameObject& o = s.scene().create("SquadMemberSetter");
    o.hide();  // filled in before its creation call, as scene content would be
    auto& setter = o.addComponent<presentation::SquadMemberSetter>();
    setter.captain = &s.cap;
    setter.squadMembers = {&s.rightF};
    o.show();
    // No frame has run since show(), so the list must be replaced during the creation call itself.
    ASSERT_EQ(s.cap.squadMembers.size(), 1u);
    engine::Vec3 l = s.leftF.transform().position();
    s.run(6);
    EXPECT_TRUE(s.inSlot(s.rightF));
    // The left member had a place in the constructor's list. Dropped from it, it must stay exactly
    // where it started, some ten metres away.
    EXPECT_EQ(s.leftF.transform().position(), l);
}
