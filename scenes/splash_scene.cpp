// splash_scene.cpp: the first scene: the studio's sounds, then the main menu. It also holds the
// advertising manager, which is kept for the whole run from here on.
#include "advertising/ad_profile.h"
#include "advertising/eassy_ads_manager.h"
#include "menus/splash.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"

namespace scenes {

using namespace kit;

void buildSplashScene(engine::Scene& scene) {
    // A title card that reads from the first frame: the name big in the title font between a
    // small accent kicker and an accent rule, the tagline muted under it.
    engine::GameObject& canvas = kit::canvas(scene, "Canvas");
    backdrop(scene, "splashBackdrop", &canvas);
    label(scene, "splashKicker", &canvas, "A SQUAD SHOOTER", {0, 200}, 40,
          titleStyle({900, 60}, engine::palette::kAccent));
    label(scene, "title", &canvas, "SQUAD STRIKE", {0, 60}, 200, titleStyle({1600, 220}));
    card(scene, "splashRule", &canvas, {0, -80}, {360, 8}, engine::palette::kAccent, 4);
    label(scene, "tagline", &canvas, "Thirty missions. One squad to stop.", {0, -150}, 44,
          sentenceStyle({1300, 70}, engine::palette::kTextMuted));

    auto& splash = scene.create("Splash").addComponent<menus::Splash>();
    // Each sound object plays when it is shown.
    engine::AudioSource& first = sound(scene, "sound[0]", &canvas, "splash_blast", 1.2f, true);
    engine::AudioSource& second = sound(scene, "sound[1]", &canvas, "splash_theme", 2.0f, true);
    first.gameObject().hide();
    second.gameObject().hide();
    splash.sound = {&first.gameObject(), &second.gameObject()};

    // Rewarded videos pay only through the screens that ask for them: the manager's flag stays off.
    engine::GameObject& manager = scene.create("EassyAdsManager");
    manager.tag = std::string(advertising::kManagerTag);
    auto& ads = manager.addComponent<advertising::EassyAdsManager>();
    ads.shouldReward = false;
    ads.showOnce = false;
}

}  // namespace scenes
