// ads.h: the world's ad service, and the hook that lets it deliver its events once a frame.
#pragma once

#include <memory>

#include "platform/ads/ad_service.h"
#include "platform/ads/simulated_ad_service.h"
#include "platform/engine/world.h"

namespace advertising {

// Created on first use through `world.service<Ads>()`. By default it holds a simulated service
// whose default networks are its own "default" ones and which never fills a load by itself, so
// a test or a scenario decides every advert that becomes ready.
class Ads final : public engine::WorldService {
public:
    explicit Ads(engine::World& world);

    ads::AdService& service() { return *service_; }
    // The simulated service behind service(), or null when another kind was put in.
    ads::SimulatedAdService* simulated() { return simulated_; }

    // Listeners registered with the old service go with it, so replace before the first scene
    // starts. A simulated service is stepped by the frame hook; any other kind must deliver its
    // events on the main thread by itself. A null service is refused.
    void replace(std::unique_ptr<ads::SimulatedAdService> service);
    void replace(std::unique_ptr<ads::AdService> service);

    static ads::SimulatedAdConfig defaultConfig();

private:
    std::unique_ptr<ads::AdService> service_;
    ads::SimulatedAdService* simulated_ = nullptr;
};

ads::AdService& adService(engine::World& world);

}  // namespace advertising
