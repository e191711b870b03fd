// splash_scene.cpp: the first scene: the studio's sounds, then the main menu. It also holds the
// advertising manager, which is kept for the whole run from here on.
#include "menus/splash.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"
#include "services/ad_profile.h"
#include "services/eassy_ads_manager.h"

namespace scenes {

using namespace kit;

void buildSplashScene(engine::Scene& scene) {
    engine::GameObject& canvas = uiObject(scene, "Canvas", nullptr, {}, {1920, 1080});
    label(scene, "title", &canvas, "SQUAD STRIKE", {0, 80}, 96);
    label(scene, "tagline", &canvas, "Thirty missions. One squad to stop.", {0, -40}, 36);

    auto& splash = scene.create("Splash").addComponent<menus::Splash>();
    // Each sound object plays when it is shown.
    engine::AudioSource& first = sound(scene, "sound[0]", &canvas, "splash_blast", 1.2f, true);
    engine::AudioSource& second = sound(scene, "sound[1]", &canvas, "splash_theme", 2.0f, true);
    first.gameObject().hide();
    second.gameObject().hide();
    splash.sound = {&first.gameObject(), &second.gameObject()};

    // Rewarded videos pay only through the screens that ask for them: the manager's flag stays off.
    engine::GameObject& manager = scene.create("EassyAdsManager");
    manager.tag = std::string(services::kManagerTag);
    auto& ads = manager.addComponent<services::EassyAdsManager>();
    ads.shouldReward = false;
    ads.showOnce = false;
}

}  // namespace scenes
