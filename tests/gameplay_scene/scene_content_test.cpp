// The mission scene as built: names scripts can find, sounds, and what starts switched off.
#include <gtest/gtest.h>

#include <utility>

#include "map_check.h"
#include "mission/tutorial_script.h"
#include "mission_world.h"
#include "platform/engine/audio.h"
#include "platform/engine/physics.h"
#include "platform/engine/render_model.h"
#include "platform/fps/mobile_input_handler.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/surface.h"
#include "presentation/bubble_effect.h"
#include "presentation/bubble_fast.h"
#include "presentation/manual_sound.h"
#include "presentation/radar_system.h"
#include "presentation/typing.h"

namespace {

using namespace gameplay_test;
using Held = std::vector<std::pair<std::string, engine::GameObject*>>;

// Null passes straight through, so a component field the scene never set reaches the test as a
// null object and is reported by name instead of being dereferenced here.
engine::GameObject* of(engine::Component* c) { return c ? &c->gameObject() : nullptr; }

// Adds one entry per element under the field's name and its index, so the third element of text is
// expected to be called "text[2]". The scene objects must be spelled exactly this way, brackets
// included. An empty vector adds nothing.
void list(Held& out, const std::string& field, const std::vector<engine::GameObject*>& objects) {
    for (std::size_t i = 0; i < objects.size(); ++i) out.push_back({field + "[" + std::to_string(i) + "]", objects[i]});
}

// Every scene object a controller field holds, with the name it must carry.
Held heldObjects(Mission& m) {
    mission::GamePlayManager& g = m.gpm();
    mission::UIManager& u = *m.obj("UIManager").getComponent<mission::UIManager>();
    mission::TutorialScript& t = *m.obj("tutorial").getComponent<mission::TutorialScript>();
    presentation::ManualSound& s = *m.obj("ManualSound").getComponent<presentation::ManualSound>();
    // Component fields go through of(), so what is compared is the object carrying the component.
    // "player" stands here three times: the lookup by name must find exactly one object and each
    // entry must equal it, so player, playerDamage and playerMapOff all have to lead to the same
    // object. The last three entries hold the controllers' own objects to the same rule.
    Held h = {
        {"throtle", of(g.throtle)},
        {"playerSpawnHolder", g.playerSpawnHolder},
        {"enemySpawnHolder", g.enemySpawnHolder},
        {"player", g.player},
        {"bulletsSpawnHolder", g.bulletsSpawnHolder},
        {"gunSpawnHolder", g.gunSpawnHolder},
        {"secondScreen", g.secondScreen},
        {"player", of(g.playerDamage)},
        {"adsbreak", u.adsbreak},
        {"pauseMenu", u.pauseMenu},
        {"loading", u.loading},
        {"exitpanel", u.exitpanel},
        {"missionComplete", u.missionComplete},
        {"welplayed", u.welplayed},
        {"rebirthPanel", u.rebirthPanel},
        {"rebirthCash", u.rebirthCash},
        {"rebirthNetwork", u.rebirthNetwork},
        {"timeText", of(u.timeText)},
        {"numOfTargets", of(u.numOfTargets)},
        {"source", of(u.source)},
        {"timewarning", of(u.timewarning)},
        {"startscene", u.startscene},
        {"tutorial", u.tutorial},
        {"objectivepanel", u.objectivepanel},
        {"player", u.playerMapOff},
        {"objectivetext", of(u.objectivetext)},
        {"startbtn", of(u.startbtn)},
        {"writetextSound", of(u.writetextSound)},
        {"skipbtnSound", of(u.skipbtnSound)},
        {"gogogo", of(u.gogogo)},
        {"move", of(u.move)},
        {"die", of(u.die)},
        {"everybodyoff", of(u.everybodyoff)},
        {"tutorialskip", u.tutorialskip},
        {"handskip", u.handskip},
        {"_control", u._control},
        {"_cam", u._cam},
        {"_canvas", u._canvas},
        {"_canvas1", u._canvas1},
        {"howtoPlay", t.howtoPlay},
        {"howtoplayimg", t.howtoplayimg},
        {"lookAround", t.lookAround},
        {"maptutorial", of(t.maptutorial)},
        {"enemytutorial", of(t.enemytutorial)},
        {"GamePlayManager", &g.gameObject()},
        {"UIManager", &u.gameObject()},
        {"ManualSound", &s.gameObject()},
    };
    list(h, "playerSpawnPoints", g.playerSpawnPoints);
    list(h, "enemySpawnPoints", g.enemySpawnPoints);
    list(h, "bulletsSpawnPoints", g.bulletsSpawnPoints);
    list(h, "gunSpawnPoints", g.gunSpawnPoints);
    list(h, "gunsDetectors", g.gunsDetectors);
    list(h, "text", u.text);
    list(h, "tutorialImages", t.tutorialImages);
    list(h, "colliderObjectsFalse", t.colliderObjectsFalse);
    // The sounds are held through references, so they are unwrapped into plain pointers that
    // list() can take. The vector is only a view: it owns none of the objects.
    std::vector<engine::GameObject*> sounds;
    for (const auto& ref : s.sound) sounds.push_back(ref.get());
    list(h, "sound", sounds);
    return h;
}

}  // namespace

// The name has to match in both directions: the held object carries it, and a search for it gives
// back that object and no other. A second object with the same name fails even when the field
// itself is set correctly, because a lookup could then return the wrong one.
TEST(SceneContent, EveryObjectAControllerHoldsCarriesItsFieldsNameAlone) {
    Mission m;
    m.open(1);
    for (const auto& [name, object] : heldObjects(m)) {
        // Stops the whole test at the first unset field, since the next line reads through the
        // pointer.
        ASSERT_NE(object, nullptr) << name << " is not set";
        EXPECT_EQ(object->name, name);
        auto found = m.world.findAll(name);
        EXPECT_EQ(found.size(), 1u) << name;
        // The count above is only an expectation and lets the test run on, so this keeps found[0]
        // from being read when nothing was found.
        if (found.size() == 1) {
            EXPECT_EQ(found[0], object) << name;
        }
    }
    // Templates are never found by name, but carry their fields' names all the same.
    mission::GamePlayManager& g = m.gpm();
    // Templates are compared by their own name field only; the search used above would not return
    // them.
    EXPECT_EQ(g.rival->name, "rival");
    for (std::size_t i = 0; i < g.gunPrefabs.size(); ++i)
        EXPECT_EQ(g.gunPrefabs[i]->name, "gunPrefabs[" + std::to_string(i) + "]");
    for (std::size_t i = 0; i < g.bulletsPrefabs.size(); ++i)
        EXPECT_EQ(g.bulletsPrefabs[i]->name, "bulletsPrefabs[" + std::to_string(i) + "]");
}

// Two ways of starting a sound are told apart here. Sources the controllers trigger themselves
// must not play on enable, or they would be heard as soon as their objects became active. The
// warning is the reverse: it plays on enable and its object starts off, so switching the object on
// is what sounds it.
TEST(SceneContent, ControllerSoundsWaitToBePlayedButTheWarningSoundsWhenShown) {
    Mission m;
    m.open(2);
    mission::UIManager& u = *m.obj("UIManager").getComponent<mission::UIManager>();
    for (engine::AudioSource* s :
         {u.source, u.writetextSound, u.skipbtnSound, u.gogogo, u.move, u.die, u.everybodyoff}) {
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->playOnEnable) << s->gameObject().name;
        ASSERT_NE(s->clip, nullptr) << s->gameObject().name;
    }
    ASSERT_NE(u.click, nullptr);
    EXPECT_EQ(u.source->clip, u.click);
    EXPECT_TRUE(u.source->gameObject().activeInHierarchy());  // the click needs a live source
    EXPECT_TRUE(u.timewarning->playOnEnable);
    EXPECT_FALSE(u.timewarning->gameObject().activeSelf());

    // These follow the warning's pattern: each entry is an inactive object whose source plays on
    // enable, so activating the object is enough to play it.
    auto& ms = *m.obj("ManualSound").getComponent<presentation::ManualSound>();
    ASSERT_GE(ms.sound.size(), 5u);
    for (const auto& ref : ms.sound) {
        auto* s = ref->getComponent<engine::AudioSource>();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->playOnEnable);
        EXPECT_FALSE(ref->activeSelf());
    }
    ASSERT_NE(u._cam->getComponent<engine::AudioSource>(), nullptr);
}

// The mix keeps the radio calls over the fight and the bed under it, so each sound must be in
// the right category: a call mixed as an effect is lost under gunfire.
TEST(SceneContent, EverySoundIsMixedInItsCategory) {
    using engine::SoundCategory;
    Mission m;
    m.open(1);
    const std::pair<const char*, SoundCategory> cases[] = {
        {"gogogo", SoundCategory::Voices},        {"move", SoundCategory::Voices},
        {"die", SoundCategory::Voices},           {"everybodyoff", SoundCategory::Voices},
        {"_cam", SoundCategory::Ambience},        {"introMusic", SoundCategory::Music},
        {"source", SoundCategory::Effects},       {"timewarning", SoundCategory::Effects},
        {"skipbtnSound", SoundCategory::Effects}, {"writetextSound", SoundCategory::Effects},
    };
    for (const auto& [name, category] : cases) {
        auto* s = m.obj(name).getComponent<engine::AudioSource>();
        ASSERT_NE(s, nullptr) << name;
        // Compared through their names, so that a mismatch shows which category was found and
        // which was wanted.
        EXPECT_EQ(engine::categoryName(s->category), engine::categoryName(category)) << name;
    }
    // Walks the list itself instead of naming its entries in the table, so a sound added to it
    // later is checked too.
    for (const auto& ref : m.obj("ManualSound").getComponent<presentation::ManualSound>()->sound)
        EXPECT_EQ(ref->getComponent<engine::AudioSource>()->category, SoundCategory::Effects) << ref->name;
}

// No frame has run after open(), so these are the states the builder left, before any frame update
// could change them.
TEST(SceneContent, WhatTheControllersSwitchOnStartsOff) {
    Mission m;
    m.open(2);
    mission::GamePlayManager& g = m.gpm();
    mission::UIManager& u = *m.obj("UIManager").getComponent<mission::UIManager>();
    mission::TutorialScript& t = *m.obj("tutorial").getComponent<mission::TutorialScript>();

    // Here the component is what must be off; nothing is asked about the object that carries it.
    EXPECT_FALSE(u.timeText->gameObject().getComponent<presentation::bubbleEffect>()->enabled());
    EXPECT_FALSE(u.startbtn->gameObject().getComponent<presentation::BubbleFast>()->enabled());
    EXPECT_FALSE(t.enabled());

    auto* radar = g.player->getComponent<presentation::RadarSystem>();
    ASSERT_NE(radar, nullptr);
    EXPECT_FALSE(radar->enabled());
    // Both lists must have the same length, and the first tag must be the one the enemy template
    // carries, so changing the tag on one side alone fails here.
    ASSERT_EQ(radar->Navtexture.size(), radar->EnemyTag.size());
    ASSERT_FALSE(radar->EnemyTag.empty());
    EXPECT_EQ(radar->EnemyTag[0], g.rival->tag);
    for (const engine::Texture& icon : radar->Navtexture) EXPECT_TRUE(icon.valid());

    ASSERT_GE(t.tutorialImages.size(), 6u);
    // There must be a volume for each picture, with extras allowed: seven pictures need seven
    // volumes or more.
    ASSERT_GE(t.colliderObjectsFalse.size(), t.tutorialImages.size());
    for (engine::GameObject* p : t.tutorialImages) EXPECT_FALSE(p->activeSelf()) << p->name;
    // A volume needs its trigger box, its MakeParentOff with a click clip and an audio source. Its
    // parent must already be active, because a child of an inactive parent is inactive in the
    // hierarchy whatever its own switch says. The parent is tested for null first.
    for (engine::GameObject* v : t.colliderObjectsFalse) {
        auto* box = v->getComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        EXPECT_NE(v->getComponent<mission::MakeParentOff>(), nullptr);
        EXPECT_NE(v->getComponent<mission::MakeParentOff>()->click, nullptr);
        EXPECT_NE(v->getComponent<engine::AudioSource>(), nullptr);
        EXPECT_TRUE(v->parent() && v->parent()->activeInHierarchy()) << "the marker of " << v->name;
    }
    // Both halves matter: the hint is hidden, and its fill is at zero, so it is empty when first
    // shown.
    for (engine::Image* hint : {t.maptutorial, t.enemytutorial}) {
        EXPECT_EQ(hint->fillAmount(), 0.0f);
        EXPECT_FALSE(hint->gameObject().activeSelf());
    }
    for (engine::GameObject* win : {u.missionComplete, u.welplayed}) {
        EXPECT_TRUE(win->activeInHierarchy());  // resting above the screen, not hidden
        EXPECT_GE(win->rect()->anchoredPosition.y, 1080.0f);
    }
    ASSERT_EQ(u.text.size(), 3u);
    for (engine::GameObject* line : u.text) EXPECT_FALSE(line->activeSelf());
    // All five controls must hang directly under _control, so switching that one object off hides
    // them together.
    for (std::string_view c : {"Jump", "Run", "Zoom", "Fire", "Reload"}) EXPECT_EQ(m.obj(c).parent(), u._control) << c;

    auto* input = g.player->getComponent<fps::MobileInputHandler>();
    // Only checks that something has been assigned to each; neither is called here.
    EXPECT_TRUE(static_cast<bool>(input->movementButtons));
    EXPECT_TRUE(static_cast<bool>(g.playerDamage->gameDieSteps));
}

TEST(SceneContent, EveryBlockSaysWhatAShotThrowsOffIt) {
    // Concrete walls and buildings give grey dust, crates splinters, the ground and the
    // sandbags sand: each by its material, none left to the default by accident.
    Mission m;
    m.open(2);
    // Samples of each material with the exact kind expected. The tally further down only counts
    // tagged blocks, so a crate wrongly tagged as concrete would be caught here and not there.
    const std::vector<std::pair<std::string, fps::SurfaceKind>> cases = {
        {"ground", fps::SurfaceKind::Sand},
        {"sandbagsNorth", fps::SurfaceKind::Sand},
        {"perimeterWallNorth", fps::SurfaceKind::Concrete},
        {"headquarters", fps::SurfaceKind::Concrete},
        {"barracks[0]", fps::SurfaceKind::Concrete},
        {"crate[0]", fps::SurfaceKind::Wood},
        {"tutorialCrate", fps::SurfaceKind::Wood},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(fps::surfaceOf(&m.obj(name)), kind) << name;
    // Every solid block says what a shot throws off it.
    const SurfaceTally surfaces = surfaceTally(*m.world.activeScene());
    // The lower bound gives the equality below its meaning: with no blocks counted, zero tagged
    // out of zero would pass. With 30 blocks, 29 tagged fails.
    EXPECT_GT(surfaces.blocks, 20);
    EXPECT_EQ(surfaces.tagged, surfaces.blocks);
}
