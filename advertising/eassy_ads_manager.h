// eassy_ads_manager.h: the one advertising object that lives for the whole run.
#pragma once

#include <string_view>

#include "advertising/ad_operations.h"
#include "platform/engine/component.h"
#include "platform/engine/operations.h"

namespace advertising {

// Sets up the ad service as early as it can, preloads rewarded videos once, shows the banner
// once the service is initialised, and turns every rewarded-video outcome into "rewardvdo".
// The scene may preset the three flags. A second manager (one in a scene loaded later) removes
// its own object at the end of its first frame, its listeners staying registered.
class EassyAdsManager final : public engine::Behaviour<EassyAdsManager, AdOperations> {
public:
    static constexpr std::string_view kClassName = "EassyAdsManager";

    EassyAdsManager() : Behaviour(managerAdProfile()) {}

    using AdOperations::execOnce;
    using AdOperations::shouldReward;
    using AdOperations::showOnce;

    using AdOperations::DestroyBannerAd;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void listOperations(engine::Operations& ops) override;
};

}  // namespace advertising
