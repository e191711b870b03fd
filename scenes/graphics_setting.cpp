// graphics_setting.cpp
#include "scenes/graphics_setting.h"

#include <cctype>

#include "advertising/ads.h"
#include "platform/engine/graphics_pin.h"
#include "platform/engine/render_model.h"
#include "platform/engine/ui_layout.h"
#include "progress/keys.h"
#include "progress/scene_names.h"

namespace scenes {

namespace keys = progress::keys;
namespace chosen_by = progress::graphics;

std::string graphicsCaption(engine::GraphicsQuality quality) {
    std::string caption(engine::graphicsQualityName(quality));
    for (char& c : caption) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return caption;
}

std::string loweredNotice(engine::GraphicsQuality quality) {
    return "Graphics lowered to " + graphicsCaption(quality) + " to keep the game smooth";
}

GraphicsSetting::GraphicsSetting(engine::World& world) : world_(world), loads_(world.sceneLoads()) {
    world.addHook(engine::Phase::Tweens, [this](engine::World&) { step(); });
    apply();
}

bool GraphicsSetting::pinned() const { return world_.service<engine::GraphicsPin>().quality.has_value(); }

engine::GraphicsQuality GraphicsSetting::current() const {
    if (const auto& pin = world_.service<engine::GraphicsPin>().quality) return *pin;
    return engine::clampedGraphicsQuality(world_.settings().readInt(keys::GraphicsQuality, chosen_by::kQualityDefault));
}

bool GraphicsSetting::chosen() const {
    const engine::SettingsStore& store = world_.settings();
    return store.has(keys::GraphicsQuality) || store.has(keys::GraphicsChosen);
}

void GraphicsSetting::choose(engine::GraphicsQuality quality) {
    if (auto& pin = world_.service<engine::GraphicsPin>().quality) pin = quality;
    engine::SettingsStore& store = world_.settings();
    store.writeInt(keys::GraphicsQuality, static_cast<int>(quality));
    store.writeInt(keys::GraphicsChosen, chosen_by::kChosenByPlayer);
    watch_.clear();
    watchSettle_ = 0;
    apply();
}

bool GraphicsSetting::outOfPlay() const {
    if (world_.loadPending() || newScene_) return true;
    const ads::SimulatedAdService* ads = world_.service<advertising::Ads>().simulated();
    return ads && ads->advertOnShow().has_value();
}

bool GraphicsSetting::drawsWorld() const {
    return engine::activeCamera(world_) && !engine::UiLayout::compute(world_).hidesWorld();
}

bool GraphicsSetting::inMissionPlay() const {
    const engine::Scene* scene = world_.activeScene();
    return scene && scene->name() == progress::scenes::GamePlay && world_.time().timeScale() == 1.0 && !outOfPlay();
}

void GraphicsSetting::measureForChoice(double dt) {
    // A mission in play draws its world afresh every frame; a menu's view that holds still is
    // kept by the window and costs nothing, so its frames would say nothing of the device.
    if (!inMissionPlay() || !drawsWorld()) return;
    if (choiceSettle_ < pace::kSettleSeconds) {
        choiceSettle_ += dt;
        return;
    }
    choice_.add(dt);
    if (!choice_.full()) return;
    // Saved without a log line: the game's log holds what the screens write, and the setting
    // can be seen on the menu and the pause card.
    const engine::GraphicsQuality quality = qualityForFrames(choice_.median());
    engine::SettingsStore& store = world_.settings();
    store.writeInt(keys::GraphicsQuality, static_cast<int>(quality));
    store.writeInt(keys::GraphicsChosen, chosen_by::kChosenByFrameTimes);
}

void GraphicsSetting::watchMission(double dt) {
    if (!inMissionPlay() || current() == engine::GraphicsQuality::Low) {
        watch_.clear();
        watchSettle_ = 0;
        return;
    }
    if (watchSettle_ < pace::kSettleSeconds) {
        watchSettle_ += dt;
        return;
    }
    watch_.add(dt);
    if (!watch_.full()) return;
    const double median = watch_.median();
    watch_.clear();
    if (framesTooSlow(median)) stepDownNow();
}

void GraphicsSetting::stepDownNow() {
    const engine::GraphicsQuality lower = stepDown(current());
    engine::SettingsStore& store = world_.settings();
    store.writeInt(keys::GraphicsQuality, static_cast<int>(lower));
    store.writeInt(keys::GraphicsChosen, chosen_by::kChosenByFrameTimes);
    notice_ = loweredNotice(lower);
    noticeUntil_ = world_.time().unscaledTime + pace::kNoticeSeconds;
    world_.log().write(notice_);
    watchSettle_ = 0;
}

void GraphicsSetting::apply() {
    const engine::GraphicsQuality quality = current();
    engine::RenderQuality& drawn = world_.renderQuality();
    if (applied_ && drawn.level == quality) return;
    drawn = engine::renderQualityFor(quality);
    applied_ = true;
}

void GraphicsSetting::step() {
    const double dt = world_.time().unscaledDeltaTime;
    if (!notice_.empty() && world_.time().unscaledTime >= noticeUntil_) notice_.clear();
    // The first frame of a new scene carries its build: it belongs to no window.
    newScene_ = world_.sceneLoads() != loads_;
    if (newScene_) {
        loads_ = world_.sceneLoads();
        choiceSettle_ = 0;
    }
    // Until the first choice is made its window is the only one: the watch then starts afresh
    // at the setting chosen.
    if (!pinned()) chosen() ? watchMission(dt) : measureForChoice(dt);
    apply();
}

}  // namespace scenes
