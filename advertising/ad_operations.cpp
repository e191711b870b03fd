// ad_operations.cpp: the advert operations that the manager and every advertising screen carry.
#include "advertising/ad_operations.h"

#include <memory>
#include <optional>
#include <span>

#include "advertising/ads.h"
#include "advertising/banner_choice.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "progress/keys.h"

namespace advertising {

namespace keys = progress::keys;
namespace {

using ads::Network;

// Carries out the advert steps and named operations that an AdProfile selects. Steps arrive
// through runAdSteps, operations through the names listed by addAdOperations, and both end in
// calls on the world's ad service. Show, hide and destroy each read the stored "BannerValue"
// afresh, so a hide reaches the network that was shown only while that value is unchanged.
// Rewarded outcomes come back through listeners, which leave 1 (paid) or 2 (skipped) under the
// rewardvdo key for checkRewardRequest to consume.
std::optional<BannerChoice> storedBanner(engine::World& world) {
    return bannerChoice(world.settings().readInt(keys::BannerValue, 0));
}

void loadRewardedVideos(ads::AdService& service, std::span<const Network> networks) {
    for (Network network : networks) service.loadRewarded(network, ads::defaultPlacement());
}

}  // namespace

ads::AdService& AdOperations::service() const { return adService(world()); }

// The default network's short forms of the banner calls are the named forms with the default
// network and placement, so one call serves every stored choice.
void AdOperations::ShowBannerAd() {
    if (const auto banner = storedBanner(world()))
        service().showBanner(banner->network, ads::BannerPosition::TopLeft, banner->size);
}

void AdOperations::HideBannerAd() {
    if (const auto banner = storedBanner(world())) service().hideBanner(banner->network, ads::defaultPlacement());
}

void AdOperations::DestroyBannerAd() {
    if (const auto banner = storedBanner(world())) service().destroyBanner(banner->network, ads::defaultPlacement());
}

bool AdOperations::CheckAdLoadStatus(bool isRewarded, Network network, Network iNetwork,
                                     const ads::Placement& _placement) {
    if (isRewarded) return service().isRewardedReady(network, _placement);
    return service().isInterstitialReady(iNetwork, _placement);
}

void AdOperations::ShowInterstitial() {
    ads::AdService& ads = service();
    if (ads.isInterstitialReady()) {
        ads.showInterstitial();
        return;
    }
    for (Network network : profile_->interstitialFallbacks) {
        // The network is passed twice because the interstitial check reads only the third
        // argument.
        if (CheckAdLoadStatus(false, network, network, ads::defaultPlacement())) {
            ads.showInterstitial(network, ads::defaultPlacement());
            return;
        }
    }
    // Reached only when nothing was ready: this call shows no advert, and the loads can only serve
    // a later one. On a screen that makes four requests: default, AdMob, Engine, ironSource.
    ads.loadInterstitial();
    for (Network network : profile_->interstitialFallbacks) ads.loadInterstitial(network, ads::defaultPlacement());
}

void AdOperations::ShowRewarded() { showRewardedVideo(true); }

void AdOperations::ShowRewardedWOAdmob() { showRewardedVideo(false); }

bool AdOperations::showRewardedVideo(bool tryAdMob) {
    ads::AdService& ads = service();
    // Each branch that asks for a video returns at once, so one call never puts two on show.
    if (ads.isRewardedReady()) return ads.showRewarded();
    const ads::Placement placement = ads::defaultPlacement();
    if (tryAdMob && CheckAdLoadStatus(true, Network::AdMob, Network::AdMob, placement))
        return ads.showRewarded(Network::AdMob, placement);
    // The engine's network is preloaded by the frame step but never asked to show here.
    if (CheckAdLoadStatus(true, Network::IronSource, Network::IronSource, placement)) {
        // The result is kept before the reloads, so the caller learns whether this video was
        // shown, whatever the loads do.
        const bool shown = ads.showRewarded(Network::IronSource, placement);
        constexpr Network reload[] = {Network::Default, Network::AdMob, Network::IronSource};
        loadRewardedVideos(ads, reload);
        return shown;
    }
    return false;
}

void AdOperations::RewardAdCompleteHandler(engine::World& world, bool rewardDue) {
    // With the flag down the key is left alone, so this listener cannot wipe out a 1 that another
    // object's listener wrote for the same video.
    if (rewardDue) world.settings().writeInt(keys::rewardvdo, 1);
}

void AdOperations::RewardAdSkippedHandler(engine::World& world) { world.settings().writeInt(keys::rewardvdo, 2); }

void AdOperations::registerListeners() {
    // The world owns the ad service, which owns the listeners, so the world outlives them.
    engine::World* owner = &world();
    // The flag is read when the video completes, not here: raising shouldReward after registration
    // still counts, because assigning a bool writes into the shared value.
    service().addCompletedListener([owner, flag = shouldReward.share()](Network, const ads::Placement&) {
        RewardAdCompleteHandler(*owner, *flag);
    });
    service().addSkippedListener([owner](Network, const ads::Placement&) { RewardAdSkippedHandler(*owner); });
}

void AdOperations::runAdSteps(std::span<const AdStep> steps) {
    for (AdStep step : steps) runAdStep(step);
}

void AdOperations::runAdStep(AdStep step) {
    switch (step) {
        case AdStep::RemoveIfDuplicate:
            // Counted among active objects, this one included; the removal waits for the end of
            // the frame and the remaining steps still run.
            if (world().findWithTag(kManagerTag).size() >= 2) gameObject().destroy();
            return;
        case AdStep::KeepAcrossLoads:
            gameObject().keepAcrossLoads();
            return;
        case AdStep::ShowBanner:
            ShowBannerAd();
            return;
        case AdStep::HideBanner:
            HideBannerAd();
            return;
        case AdStep::InitialiseIfNeeded:
            // The frame lists repeat this step, so the check stops initialise from being called
            // again once the service reports ready.
            if (!service().isInitialised()) service().initialise();
            return;
        case AdStep::ClearPreload:
            // As a start step this makes the first frame preload even if the flag began as true.
            // Level selection has no such step and keeps its initial value.
            execOnce = false;
            return;
        case AdStep::RegisterListeners:
            registerListeners();
            return;
        case AdStep::PreloadOnce:
            if (!execOnce) {
                execOnce = true;
                constexpr Network preload[] = {Network::Default, Network::AdMob, Network::Engine};
                loadRewardedVideos(service(), preload);
            }
            return;
        case AdStep::BannerOnce:
            // Until the service is initialised the flag stays down and the next frame tries again.
            // Afterwards the one attempt is spent, even if the stored value selects no banner.
            if (service().isInitialised() && !showOnce) {
                showOnce = true;
                ShowBannerAd();
            }
            return;
        case AdStep::RotateBannerValue: {
            engine::SettingsStore& settings = world().settings();
            // A stored 0 becomes 1, so the next ShowBannerAd picks AdMob. Any hide of the old
            // banner has to run before this write.
            settings.writeInt(keys::BannerValue, nextBannerValue(settings.readInt(keys::BannerValue, 0)));
            return;
        }
        case AdStep::ScheduleBanner:
            // Goes by name, so it needs the "ShowBannerAd" entry made in addAdOperations.
            invoke("ShowBannerAd", kScheduledBannerDelay);
            return;
    }
}

void AdOperations::addAdOperations(engine::Operations& ops) {
    ops.add("ShowBannerAd", &AdOperations::ShowBannerAd);
    ops.add("HideBannerAd", &AdOperations::HideBannerAd);
    if (profile_->offersDestroyBanner) ops.add("DestroyBannerAd", &AdOperations::DestroyBannerAd);
    ops.add("ShowInterstitial", &AdOperations::ShowInterstitial);
    ops.add("ShowRewarded", &AdOperations::ShowRewarded);
    if (profile_->offersRewardedWithoutAdMob) ops.add("ShowRewardedWOAdmob", &AdOperations::ShowRewardedWOAdmob);
}

}  // namespace advertising
