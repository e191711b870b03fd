// ads.cpp: the world's ad service, and the hook that lets it deliver its events once a frame.
#include "advertising/ads.h"

#include <utility>

namespace advertising {

Ads::Ads(engine::World& world) {
    replace(std::make_unique<ads::SimulatedAdService>(defaultConfig()));
    // Outcomes reach the listeners at the input step, never inside the show call that caused
    // them and never in the middle of a frame step. The hook runs before this frame's time
    // step, so the service advances by the previous frame's delta.
    world.addHook(engine::Phase::AfterInput, [this](engine::World& w) {
        if (simulated_) simulated_->step(w.time().unscaledDeltaTime);
    });
}

ads::SimulatedAdConfig Ads::defaultConfig() {
    ads::SimulatedAdConfig config;
    config.defaultBannerNetwork = ads::Network::Default;
    config.defaultInterstitialNetwork = ads::Network::Default;
    config.defaultRewardedNetwork = ads::Network::Default;
    config.autofill = false;
    return config;
}

void Ads::replace(std::unique_ptr<ads::SimulatedAdService> service) {
    if (!service) return;
    ads::SimulatedAdService* simulated = service.get();
    service_ = std::move(service);
    simulated_ = simulated;
}

void Ads::replace(std::unique_ptr<ads::AdService> service) {
    if (!service) return;
    service_ = std::move(service);
    simulated_ = nullptr;
}

ads::AdService& adService(engine::World& world) { return world.service<Ads>().service(); }

}  // namespace advertising
