// game_play_scene.cpp: the mission scene "Game Play": its two controllers, the player, the enemy
// soldier, and the pieces put together from game_play_parts.h.
//
// Objects are named after the controller fields that hold them. Held by two fields:
//   "player"  is GamePlayManager.player and UIManager.playerMapOff (it carries the radar);
//   "_cam"    is UIManager._cam: the camera child of the player (the kit's "camera", renamed),
//             with the battlefield sound the pause menu mutes.
#include <algorithm>
#include <memory>
#include <string>

#include "mission/game_play_manager.h"
#include "mission/kill_hooks.h"
#include "mission/ui_manager.h"
#include "platform/engine/audio.h"
#include "platform/engine/palette.h"
#include "platform/engine/render_model.h"
#include "platform/engine/world.h"
#include "platform/fps/gun_table.h"
#include "platform/fps/mobile_input_handler.h"
#include "platform/fps/player_builder.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/squad/fire_tokens.h"
#include "platform/squad/hit_box.h"
#include "platform/squad/soldier_ai.h"
#include "platform/squad/soldier_gun.h"
#include "platform/squad/soldier_template.h"
#include "presentation/manual_sound.h"
#include "presentation/movement_sounds.h"
#include "presentation/radar_system.h"
#include "progress/keys.h"
#include "scenes/banner_clearance.h"
#include "scenes/desktop_controls.h"
#include "scenes/game_play_parts.h"
#include "scenes/level_table.h"
#include "scenes/patrol_route.h"
#include "scenes/pause_when_away.h"
#include "scenes/radar_fit.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"

namespace scenes {

namespace {

constexpr const char* kEnemyTag = "Enemy";

engine::GameObject& buildMissionPlayer(engine::Scene& scene, mission::GamePlayManager& gpm, mission::UIManager& ui) {
    // The gun the player chose in the shop ("Vehicle" = gun + 1); an edited save is clamped
    // the same way mission setup clamps its gun number, before the 1 is taken off, so the
    // lowest stored value cannot wrap round to the last gun.
    const int gun = std::clamp(scene.world().settings().readInt(progress::keys::Vehicle, 0), 1, fps::kGunCount) - 1;
    engine::GameObject& player = fps::buildPlayer(scene, "player", gun);

    auto* damage = player.getComponent<fps::PlayerDamageHandler>();
    damage->gameDieSteps = mission::playerDieSteps;
    // The fallen lie where they fell; a player walks over them rather than sticking in a gate.
    player.getComponent<fps::PlayerController>()->blockingLayers = engine::kAllLayers & ~(1u << squad::kFallenLayer);
    auto& input = *player.getComponent<fps::MobileInputHandler>();
    presentation::installMovementSounds(input);
    // Aim assist pulls toward soldiers' hit boxes only, not toward crates or walls that can be hurt.
    input.aimAssist.targetLayers = 1u << squad::kHitBoxLayer;

    engine::GameObject* eye = player.findChild(fps::kCameraName);
    eye->name = "_cam";
    engine::AudioSource& battle = eye->addComponent<engine::AudioSource>();
    battle.clip = kit::clip("battlefield_ambience", 60.0f);
    battle.category = kit::categoryOf(battle.clip->name);
    battle.loop = true;
    battle.playOnEnable = true;

    // Switched on when the briefing's start is pressed. In the top-right corner, clear of the
    // clock and the pads; RadarFit sizes it for the screen: 120 units of ground across, enemies
    // shown within 40 units, about as far as a soldier sees.
    auto& radar = player.addComponent<presentation::RadarSystem>();
    radar.PositionAlignment = presentation::Alignment1::RightTop;
    radar.EnemyTag = {kEnemyTag};
    radar.Navtexture = {{"radar_enemy", 20, 20}};
    radar.NavCompass = {"radar_compass", 32, 32};
    radar.NavBG = {"radar_background", 280, 280};
    player.addComponent<RadarFit>();
    radar.setEnabled(false);

    gpm.player = &player;
    gpm.playerDamage = damage;
    ui.playerMapOff = &player;
    ui._cam = eye;
    return player;
}

// Sets the rival's difficulty and the squad's fire from the level table once mission setup has
// read the level, and before it copies the rival for the squad (copies carry the template's fields).
class LevelDifficulty : public engine::Behaviour<LevelDifficulty> {
public:
    static constexpr std::string_view kClassName = "LevelDifficulty";
    engine::WeakRef<mission::GamePlayManager> gpm;
    void onCreate() override {
        mission::GamePlayManager* m = gpm.get();
        if (!m || !m->rival) return;
        if (auto* ai = m->rival->getComponent<squad::SoldierAI>()) ai->difficulty = levelDifficulty(m->levelpref);
        if (auto* gun = m->rival->getComponent<squad::SoldierGun>()) gun->damage = kSoldierShotDamage;
        world().service<squad::FireTokens>().limit = kShootersAtOnce;
    }
};

void buildRival(engine::Scene& scene, mission::GamePlayManager& gpm) {
    squad::SoldierOptions options;
    options.makeHealth = [] { return std::make_unique<mission::EnemyHealth>(); };
    options.makeHitBox = [] { return std::make_unique<mission::EnemyHitBox>(); };
    // Soldiers fire in short, spaced bursts and miss more than they hit: a fight is won by the
    // player who answers, not lost to whoever saw first. The level sets the rest (LevelDifficulty).
    options.fireInterval = 0.6f;
    options.tuning.worstAim = 0.25f;
    options.tuning.bestAim = 0.6f;
    options.shotClip = "shot_assault_rifle";
    options.deathClip = "soldier_death";
    gpm.rival = &squad::buildSoldierTemplate(scene, "rival", kEnemyTag, options);
    // Each soldier walks the beat of the post he is placed at, until he sees the player.
    gpm.rival->addComponent<TakesPostRoute>().posts = gpm.enemySpawnHolder;
    // Created after the manager, so its creation step runs after the manager has read the level.
    scene.create("levelDifficulty").addComponent<LevelDifficulty>().gpm = &gpm;
}

void buildManualSound(engine::Scene& scene) {
    engine::GameObject& holder = scene.create("ManualSound");
    auto& ms = holder.addComponent<presentation::ManualSound>();
    struct Slot {
        const char* clip;
        float seconds;
        bool loop;
    };
    // By slot: running footsteps, jump, zoom switched off, breath while jumping or running,
    // kit rattle while zooming out or running.
    constexpr Slot kSlots[] = {
        {"footsteps_run", 0.6f, true}, {"jump", 0.5f, false},        {"zoom_out", 0.3f, false},
        {"breath", 1.5f, true},        {"gear_rattle", 0.8f, false},
    };
    for (std::size_t i = 0; i < std::size(kSlots); ++i) {
        engine::AudioSource& s =
            kit::sound(scene, "sound[" + std::to_string(i) + "]", &holder, kSlots[i].clip, kSlots[i].seconds, true);
        s.loop = kSlots[i].loop;
        s.gameObject().hide();
        ms.sound.push_back(&s.gameObject());
    }
}

}  // namespace

void buildGamePlayScene(engine::Scene& scene) {
    // First of all, so that in the frame the player leaves, the pause lands before anything of
    // the mission steps, as a press of the button at the frame's input would.
    auto& away = scene.create("pauseWhenAway").addComponent<PauseWhenAway>();
    // Mission setup first: its creation step hides the start points and lays the pickups before
    // anything else in the scene comes alive.
    auto& gpm = scene.create("GamePlayManager").addComponent<mission::GamePlayManager>();
    gpm.numberOfEnemies.assign(kLevelTargets.begin(), kLevelTargets.end());
    auto& ui = scene.create("UIManager").addComponent<mission::UIManager>();

    // The level's map, read as mission setup reads the level (an edited save's level is clamped).
    const int level = std::clamp(scene.world().settings().readInt(progress::keys::Level, 0), 1, kLevelCount);
    const game_play::MapLight light = game_play::buildMap(scene, &gpm, mapOfLevel(level).id);
    auto& sun = scene.create("sun").addComponent<engine::DirectionalLight>();
    sun.direction = light.sunDirection;
    sun.color = light.sun;
    sun.ambient = light.ambient;
    sun.fogColor = light.sky;
    sun.fogStart = light.fogStart;
    sun.fogEnd = light.fogEnd;
    std::vector<engine::GameObject*> checkpoints = game_play::buildCheckpoints(scene);
    // The tutorial's markers stand on the compound, where level 1 is played; elsewhere they
    // would be posts in the middle of a street.
    if (mapOfLevel(level).id != MapId::SupplyCompound) scene.find("checkpoints")->hide();
    engine::GameObject& player = buildMissionPlayer(scene, gpm, ui);
    // Mission setup moves the player to the level's start; until then it stands on level 1's.
    if (engine::GameObject* first = gpm.playerSpawnHolder->child(0)) {
        player.transform().setPosition(first->transform().position());
        player.transform().setRotation(first->transform().rotation());
    }
    buildRival(scene, gpm);

    game_play::buildHud(scene, ui, gpm);
    game_play::buildSounds(scene, ui);
    game_play::buildIntroAndBriefing(scene, ui);
    // The briefing names where the mission is fought.
    if (engine::GameObject* kicker = scene.find("objectivepanelKicker")) {
        kicker->getComponent<engine::Text>()->text = "MISSION BRIEFING - " + std::string(mapOfLevel(level).name);
        kicker->rect()->size.x = 900;
    }
    game_play::buildTutorial(scene, ui, checkpoints);
    buildManualSound(scene);
    // The intro's camera and the player's share one sky, the colour the haze fades into, so
    // the far walls melt into it.
    for (const auto& object : scene.objects())
        if (auto* view = object->getComponent<engine::Camera>()) view->clearColor = light.sky;

    // The panels that take the whole screen hide the radar, which is drawn over the interface.
    auto& fit = *player.getComponent<RadarFit>();
    for (engine::GameObject* cover :
         {ui.objectivepanel, ui.pauseMenu, ui.exitpanel, ui.rebirthPanel, ui.adsbreak, ui.loading, ui._canvas1})
        fit.covers.emplace_back(cover);

    // Every panel with buttons lets the mouse go while it is up, whatever the time scale.
    auto& desk = *scene.find("desktopControls")->getComponent<DesktopControls>();
    for (engine::GameObject* panel : {ui.pauseMenu, ui.exitpanel, ui.rebirthPanel, ui.adsbreak, ui.loading})
        desk.pointerFreeWhileShown.emplace_back(panel);

    away.pauseButton = scene.find("pauseButton")->getComponent<engine::Button>();

    auto& clearance = scene.create("bannerClearance").addComponent<BannerClearance>();
    for (const char* name : {"_control", "_canvas", "_canvas1", "overlayCanvas"})
        if (engine::GameObject* canvas = scene.find(name)) clearance.canvases.emplace_back(canvas);
}

}  // namespace scenes
