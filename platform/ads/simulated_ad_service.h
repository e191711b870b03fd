// simulated_ad_service.h: the ad service the game ships with: ad networks simulated in-process.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/ad_service.h"

namespace ads {

struct SimulatedAdConfig {
    // Seconds from the first initialise() until the service reports initialised; 0 means
    // "from the next step".
    double initDelaySeconds = 0.0;

    // What `Network::Default` stands for, per kind of advert. `Network::Default` here is the
    // service's own network named "default", distinct from the four named ones, so that a
    // named network being ready never makes the default one ready.
    Network defaultBannerNetwork = Network::Default;
    Network defaultInterstitialNetwork = Network::Default;
    Network defaultRewardedNetwork = Network::Default;

    // A load ends this many seconds (of steps) after it was asked for, and brings an advert
    // with this probability (0 to 1), drawn from a generator seeded here so runs repeat.
    double loadLatencySeconds = 1.0;
    double fillRate = 1.0;
    std::uint32_t seed = 1;
    // Off: loads are recorded but never fill; only setReady() makes adverts ready.
    bool autofill = true;

    // When set, an advert on show closes by itself after this many seconds; a rewarded video
    // that closes so ends with `autoCloseOutcome`. Unset: it stays on show until closed.
    std::optional<double> autoCloseSeconds;
    VideoOutcome autoCloseOutcome = VideoOutcome::Completed;

    // A network that has just played a rewarded video fetches the next one by itself, as
    // mediation SDKs do, so a player can watch one video after another. The fetch is a load like
    // the game's (latency, fill rate, autofill), but it is the network's own and not recorded.
    bool reloadRewardedAfterShow = true;
};

// A banner that was never shown reads as destroyed.
enum class BannerVisibility { Destroyed, Hidden, Shown };

struct BannerState {
    BannerVisibility visibility = BannerVisibility::Destroyed;
    BannerPosition position = BannerPosition::TopLeft;
    BannerSize size = BannerSize::Standard;
};

// The full-screen advert on show; `network` is the concrete one it came from.
struct AdvertOnShow {
    AdKind kind = AdKind::Interstitial;
    Network network = Network::Default;
    Placement placement;
    double secondsOnShow = 0.0;
};

// No SDK can run on this game's machines and the game must never reach the internet, so this
// stands in for every network: it keeps, per kind and network, whether an advert is loaded,
// fills loads after a latency, shows at most one full-screen advert at a time and reports how
// each rewarded video ended.
//
// Choices where real networks differ:
// - Before it is initialised, loads are accepted and their latency starts counting once it is
//   initialised; ready queries report false and shows are refused. A banner asked for before
//   then is remembered and becomes visible once initialised.
// - Forcing the state (setInitialised) is final: later initialise() calls start no timer.
// - It never loads by itself, except that a network whose rewarded video ended (completed or
//   skipped) starts loading its next one (reloadRewardedAfterShow). A video set ready by hand and
//   played is followed by that load too, so a script that wants no second video switches
//   autofill off or sets the advert not ready.
// - A load for an advert that is already loaded, or already loading, changes nothing.
// - A show is refused while another full-screen advert is on show.
// - Every call it receives is recorded, refused shows included: the log says what the game
//   asked for, and ready queries show what it got.
// - Video outcomes are queued and delivered by step(), never inside the call that caused them,
//   so a listener never runs in the middle of a game operation.
class SimulatedAdService final : public AdService {
public:
    explicit SimulatedAdService(SimulatedAdConfig config = {});
    SimulatedAdService(const SimulatedAdService&) = delete;
    SimulatedAdService& operator=(const SimulatedAdService&) = delete;

    bool isInitialised() const override;
    void initialise() override;

    // Called once per frame on the main thread: runs the initialisation timer, the loads in
    // flight and the advert on show, then delivers the video outcomes queued before this step.
    // Listeners run in registration order; one registered during a delivery hears from the
    // next outcome on.
    void step(double unscaledDt);

    // Test and script controls.
    void setInitialised(bool initialised);
    // Sets the advert of a kind on a network loaded or not, cancelling any load in flight.
    void setReady(AdKind kind, Network network, bool ready);
    // Switching autofill off drops the loads in flight.
    void setAutofill(bool autofill);
    // End the rewarded video on show. With none on show, an outcome is reported all the same,
    // for a video of the default rewarded network and the default placement. True when a video
    // on show was ended.
    bool completeRewarded();
    bool skipRewarded();
    // True when an interstitial was on show.
    bool closeInterstitial();

    // For the windowed player and for tests.
    const std::optional<AdvertOnShow>& advertOnShow() const { return onShow_; }
    BannerState banner(Network network) const;
    bool isBannerVisible(Network network) const;
    bool isLoading(AdKind kind, Network network) const;
    std::size_t listenerCount(VideoOutcome outcome) const;
    // The concrete network that `network` stands for, for adverts of this kind.
    Network resolve(AdKind kind, Network network) const;
    Network resolveBanner(Network network) const;

    // Every call received, in canonical text form ("show rewarded admob", ...).
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Told each call as it is recorded, e.g. to write it to the log.
    void setCallObserver(std::function<void(const std::string&)> observer) { observer_ = std::move(observer); }

private:
    static constexpr std::size_t kNetworkCount = 5;
    static constexpr std::size_t kKindCount = 2;

    struct AdSlot {
        bool ready = false;
        std::optional<double> loadRemaining;
    };

    struct QueuedOutcome {
        VideoOutcome outcome;
        Network network;
        Placement placement;
    };

    void doShowBanner(Network network, BannerPosition position, BannerSize size) override;
    void doHideBanner(Network network, const Placement& placement) override;
    void doDestroyBanner(Network network, const Placement& placement) override;
    bool doIsReady(AdKind kind, Network network, const Placement& placement) const override;
    bool doShow(AdKind kind, Network network, const Placement& placement) override;
    void doLoad(AdKind kind, Network network, const Placement& placement) override;
    void doAddListener(VideoOutcome outcome, VideoListener listener) override;

    void record(std::string call);
    void beginLoad(AdKind kind, Network concrete);
    AdSlot& slot(AdKind kind, Network concrete);
    const AdSlot& slot(AdKind kind, Network concrete) const;
    bool endRewarded(VideoOutcome outcome);
    void runLoads(double dt);
    void runAdvertOnShow(double dt);
    void deliverOutcomes();

    SimulatedAdConfig config_;
    std::mt19937 random_;
    bool initialised_ = false;
    bool initialiseAsked_ = false;
    std::optional<double> initRemaining_;
    std::array<std::array<AdSlot, kNetworkCount>, kKindCount> slots_{};
    std::array<BannerState, kNetworkCount> banners_{};
    std::optional<AdvertOnShow> onShow_;
    std::vector<QueuedOutcome> queued_;
    // A deque, so that a listener registering another during delivery leaves the one running intact.
    std::deque<VideoListener> completedListeners_;
    std::deque<VideoListener> skippedListeners_;
    std::vector<std::string> calls_;
    std::function<void(const std::string&)> observer_;
};

}  // namespace ads
