// ad_service.h: the advertising operations the game uses, over several ad networks.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace ads {

// `Default` passed by the game means "the service's default network for this kind of advert";
// which network that is, is the service's own configuration.
enum class Network { Default, AdMob, IronSource, AudienceNetwork, Engine };

enum class AdKind { Interstitial, Rewarded };

enum class VideoOutcome { Completed, Skipped };

enum class BannerPosition { TopLeft };

// Standard is 320 x 50; a smart banner takes the screen's width and the height its network picks.
enum class BannerSize { Standard, Smart };

struct Placement {
    std::string name;

    friend bool operator==(const Placement&, const Placement&) = default;
};

inline Placement defaultPlacement() { return Placement{"DefaultPlacement"}; }

// Called with the network and the placement of the video whose outcome is reported.
// The service owns its listeners and never drops them, so a listener must own (share) whatever
// it touches: it may run long after the screen that registered it is gone.
using VideoListener = std::function<void(Network, const Placement&)>;

// The game talks to adverts only through this. Every operation on the default network is the
// same operation on `Network::Default` with the default placement, so an implementation (or a
// test fake) overrides one private function per operation and never sees the overloads.
class AdService {
public:
    virtual ~AdService() = default;

    virtual bool isInitialised() const = 0;
    // The game may call this every frame until isInitialised() reports true.
    virtual void initialise() = 0;

    // Shows or replaces the banner.
    void showBanner(BannerPosition position, BannerSize size) { doShowBanner(Network::Default, position, size); }
    void showBanner(Network network, BannerPosition position, BannerSize size) {
        doShowBanner(network, position, size);
    }
    void hideBanner() { doHideBanner(Network::Default, defaultPlacement()); }
    void hideBanner(Network network, const Placement& placement) { doHideBanner(network, placement); }
    void destroyBanner() { doDestroyBanner(Network::Default, defaultPlacement()); }
    void destroyBanner(Network network, const Placement& placement) { doDestroyBanner(network, placement); }

    bool isInterstitialReady() const { return doIsReady(AdKind::Interstitial, Network::Default, defaultPlacement()); }
    bool isInterstitialReady(Network network, const Placement& placement) const {
        return doIsReady(AdKind::Interstitial, network, placement);
    }
    // True when an advert went on show; false when the service refused (nothing shown).
    bool showInterstitial() { return doShow(AdKind::Interstitial, Network::Default, defaultPlacement()); }
    bool showInterstitial(Network network, const Placement& placement) {
        return doShow(AdKind::Interstitial, network, placement);
    }
    void loadInterstitial() { doLoad(AdKind::Interstitial, Network::Default, defaultPlacement()); }
    void loadInterstitial(Network network, const Placement& placement) {
        doLoad(AdKind::Interstitial, network, placement);
    }

    bool isRewardedReady() const { return doIsReady(AdKind::Rewarded, Network::Default, defaultPlacement()); }
    bool isRewardedReady(Network network, const Placement& placement) const {
        return doIsReady(AdKind::Rewarded, network, placement);
    }
    bool showRewarded() { return doShow(AdKind::Rewarded, Network::Default, defaultPlacement()); }
    bool showRewarded(Network network, const Placement& placement) {
        return doShow(AdKind::Rewarded, network, placement);
    }
    void loadRewarded() { doLoad(AdKind::Rewarded, Network::Default, defaultPlacement()); }
    void loadRewarded(Network network, const Placement& placement) { doLoad(AdKind::Rewarded, network, placement); }

    // Registration appends; nothing is ever withdrawn.
    void addCompletedListener(VideoListener listener) { doAddListener(VideoOutcome::Completed, std::move(listener)); }
    void addSkippedListener(VideoListener listener) { doAddListener(VideoOutcome::Skipped, std::move(listener)); }

private:
    virtual void doShowBanner(Network network, BannerPosition position, BannerSize size) = 0;
    virtual void doHideBanner(Network network, const Placement& placement) = 0;
    virtual void doDestroyBanner(Network network, const Placement& placement) = 0;
    virtual bool doIsReady(AdKind kind, Network network, const Placement& placement) const = 0;
    virtual bool doShow(AdKind kind, Network network, const Placement& placement) = 0;
    virtual void doLoad(AdKind kind, Network network, const Placement& placement) = 0;
    virtual void doAddListener(VideoOutcome outcome, VideoListener listener) = 0;
};

}  // namespace ads
