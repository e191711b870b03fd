// ad_profile.h: how the advert operations of the manager and of each screen differ.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/ads/ad_service.h"

namespace advertising {

// One advert step of an engine call (on creation, on start, every frame).
enum class AdStep {
    RemoveIfDuplicate,   // another manager is active: remove this object at the end of the frame
    KeepAcrossLoads,     // the object survives scene loads
    ShowBanner,          // ShowBannerAd
    HideBanner,          // HideBannerAd
    InitialiseIfNeeded,  // initialise the ad service unless it reports initialised
    ClearPreload,        // execOnce = false
    RegisterListeners,   // the completed-video listener, then the skipped-video one
    PreloadOnce,         // once per object: load rewarded videos on the default network, AdMob, engine
    BannerOnce,          // once per object, when the service is initialised: ShowBannerAd
    RotateBannerValue,   // move "BannerValue" to the next network
    ScheduleBanner,      // ShowBannerAd as a scheduled call, kScheduledBannerDelay later
};

// The scene tag of the advertising manager's object; a manager that finds another active
// object so tagged removes its own.
inline constexpr std::string_view kManagerTag = "EassyAds";

// Seconds after the results screen starts until its banner comes back on the next network.
inline constexpr double kScheduledBannerDelay = 2.3;

struct AdProfile {
    // Named interstitial networks tried, in order, after the default network; with none ready,
    // loads go out to the default network and then to these, in the same order.
    std::array<ads::Network, 3> interstitialFallbacks;
    bool offersRewardedWithoutAdMob;  // ShowRewardedWOAdmob is an operation
    bool offersDestroyBanner;         // DestroyBannerAd is an operation
    std::span<const AdStep> onCreate;
    std::span<const AdStep> onStart;
    std::span<const AdStep> everyFrame;
};

// The four screens that carry advert operations.
enum class AdScreen {
    MainMenu,        // WeaponsSelection
    LevelSelection,  // LevelSelectionNew
    Mission,         // UIManager
    Results,         // GameOver
};

const AdProfile& managerAdProfile();
const AdProfile& screenAdProfile(AdScreen screen);

}  // namespace advertising
