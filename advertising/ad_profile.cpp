// ad_profile.cpp: how the advert operations of the manager and of each screen differ.
#include "advertising/ad_profile.h"

namespace advertising {
namespace {

using enum AdStep;
using ads::Network;

constexpr std::array kManagerInterstitials{Network::Engine, Network::IronSource, Network::AudienceNetwork};
constexpr std::array kScreenInterstitials{Network::AdMob, Network::Engine, Network::IronSource};

constexpr std::array<AdStep, 0> kNothing{};

// The duplicate check comes first so that a manager removing itself still registers its
// listeners: they keep answering after its object is gone.
constexpr std::array kManagerStart{RemoveIfDuplicate, KeepAcrossLoads, InitialiseIfNeeded, ClearPreload,
                                   RegisterListeners};
constexpr std::array kBannerFrame{InitialiseIfNeeded, PreloadOnce, BannerOnce};
constexpr std::array kPlainFrame{InitialiseIfNeeded, PreloadOnce};

constexpr std::array kMainMenuStart{ShowBanner, InitialiseIfNeeded, ClearPreload, RegisterListeners};
constexpr std::array kLevelSelectionCreate{ShowBanner};
constexpr std::array kLevelSelectionStart{RegisterListeners};
constexpr std::array kMissionStart{HideBanner, InitialiseIfNeeded, ClearPreload, RegisterListeners};
// The banner is hidden on the network the previous screen used and comes back on the next one.
constexpr std::array kResultsStart{InitialiseIfNeeded, ClearPreload,      RegisterListeners,
                                   HideBanner,         RotateBannerValue, ScheduleBanner};

constexpr AdProfile kManager{kManagerInterstitials, true, true, kNothing, kManagerStart, kBannerFrame};
constexpr AdProfile kMainMenu{kScreenInterstitials, true, false, kNothing, kMainMenuStart, kBannerFrame};
constexpr AdProfile kLevelSelection{kScreenInterstitials, false,       false, kLevelSelectionCreate,
                                    kLevelSelectionStart, kBannerFrame};
constexpr AdProfile kMission{kScreenInterstitials, true, false, kNothing, kMissionStart, kPlainFrame};
constexpr AdProfile kResults{kScreenInterstitials, true, false, kNothing, kResultsStart, kPlainFrame};

}  // namespace

const AdProfile& managerAdProfile() { return kManager; }

const AdProfile& screenAdProfile(AdScreen screen) {
    switch (screen) {
        case AdScreen::MainMenu:
            return kMainMenu;
        case AdScreen::LevelSelection:
            return kLevelSelection;
        case AdScreen::Mission:
            return kMission;
        case AdScreen::Results:
            return kResults;
    }
    return kMainMenu;
}

}  // namespace advertising
