// ad_operations.h: the advert operations that the manager and every advertising screen carry.
#pragma once

#include <span>

#include "advertising/ad_profile.h"
#include "advertising/reward_flag.h"
#include "platform/ads/ad_service.h"
#include "platform/engine/component.h"
#include "platform/engine/operations.h"

namespace engine {
class World;
}

namespace advertising {

// One piece of code for the advertising manager and the four screens; what differs between
// them is their AdProfile. A concrete class derives through engine::Behaviour<X, ...> and runs
// its profile's steps from its own engine calls.
class AdOperations : public engine::Component {
public:
    // Banner by "BannerValue" (see banner_choice.h); no call for a value outside 0 to 2.
    void ShowBannerAd();
    void HideBannerAd();
    // The default network, then the profile's fallbacks: the first with an interstitial ready
    // shows it; with none ready, each of them is asked to load one.
    void ShowInterstitial();
    // Readiness of a rewarded video on `network` or of an interstitial on `iNetwork`; the
    // argument of the other kind is ignored.
    bool CheckAdLoadStatus(bool isRewarded, ads::Network network, ads::Network iNetwork,
                           const ads::Placement& _placement);
    // Default network, then AdMob, then ironSource; only an ironSource video is followed by loads.
    void ShowRewarded();
    void ShowRewardedWOAdmob();

protected:
    explicit AdOperations(const AdProfile& profile) : profile_(&profile) {}

    void DestroyBannerAd();

    const AdProfile& adProfile() const { return *profile_; }
    // ShowRewarded or ShowRewardedWOAdmob; true when a video went on show.
    bool showRewardedVideo(bool tryAdMob);
    void runAdSteps(std::span<const AdStep> steps);
    // The profile's advert operations by name, for the owner's listOperations.
    void addAdOperations(engine::Operations& ops);

    RewardFlag shouldReward;
    bool showOnce = false;
    bool execOnce = false;

private:
    // The listeners run on the ad service's event, possibly long after this object is gone:
    // they reach only the world and the shared flag, never this object.
    static void RewardAdCompleteHandler(engine::World& world, bool rewardDue);
    static void RewardAdSkippedHandler(engine::World& world);

    void runAdStep(AdStep step);
    void registerListeners();
    ads::AdService& service() const;

    const AdProfile* profile_;
};

}  // namespace advertising
