// simulated_ad_service.cpp: the ad service the game ships with: ad networks simulated in-process.
#include "platform/ads/simulated_ad_service.h"

#include <utility>

#include "platform/ads/ad_names.h"

namespace ads {
namespace {

// Frame times do not add up exactly: ten steps of 0.1 s fall short of 1 s by a rounding error,
// which must not cost a whole extra frame.
constexpr double kTimeTolerance = 1e-9;

// Negative and not-a-number durations are bad configuration: they count as zero.
double duration(double seconds) { return seconds > 0.0 ? seconds : 0.0; }

// Advances a countdown; true (and the countdown gone) once it has run out.
bool runDown(std::optional<double>& remaining, double dt) {
    if (!remaining) return false;
    *remaining -= dt;
    if (*remaining > kTimeTolerance) return false;
    remaining.reset();
    return true;
}

SimulatedAdConfig sanitised(SimulatedAdConfig config) {
    config.initDelaySeconds = duration(config.initDelaySeconds);
    config.loadLatencySeconds = duration(config.loadLatencySeconds);
    if (config.autoCloseSeconds) config.autoCloseSeconds = duration(*config.autoCloseSeconds);
    return config;
}

std::string kindCall(std::string_view verb, AdKind kind, Network concrete) {
    std::string call{verb};
    call.append(" ").append(toString(kind)).append(" ").append(toString(concrete));
    return call;
}

std::string bannerCall(std::string_view verb, Network concrete) {
    std::string call{verb};
    call.append(" banner ").append(toString(concrete));
    return call;
}

}  // namespace

SimulatedAdService::SimulatedAdService(SimulatedAdConfig config) : config_(sanitised(config)), random_(config_.seed) {}

bool SimulatedAdService::isInitialised() const { return initialised_; }

void SimulatedAdService::initialise() {
    record("initialise");
    // The game asks every frame until initialised; only the first request starts the clock.
    if (initialiseAsked_) return;
    initialiseAsked_ = true;
    if (!initialised_) initRemaining_ = config_.initDelaySeconds;
}

void SimulatedAdService::setInitialised(bool initialised) {
    initialised_ = initialised;
    initRemaining_.reset();
    initialiseAsked_ = true;
}

Network SimulatedAdService::resolve(AdKind kind, Network network) const {
    if (network != Network::Default) return network;
    return kind == AdKind::Rewarded ? config_.defaultRewardedNetwork : config_.defaultInterstitialNetwork;
}

Network SimulatedAdService::resolveBanner(Network network) const {
    return network != Network::Default ? network : config_.defaultBannerNetwork;
}

SimulatedAdService::AdSlot& SimulatedAdService::slot(AdKind kind, Network concrete) {
    return slots_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(concrete)];
}

const SimulatedAdService::AdSlot& SimulatedAdService::slot(AdKind kind, Network concrete) const {
    return slots_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(concrete)];
}

void SimulatedAdService::record(std::string call) {
    calls_.push_back(std::move(call));
    if (observer_) observer_(calls_.back());
}

void SimulatedAdService::doShowBanner(Network network, BannerPosition position, BannerSize size) {
    const Network concrete = resolveBanner(network);
    std::string call = bannerCall("show", concrete);
    call.append(" ").append(toString(position)).append(" ").append(toString(size));
    record(std::move(call));
    banners_[static_cast<std::size_t>(concrete)] = BannerState{BannerVisibility::Shown, position, size};
}

void SimulatedAdService::doHideBanner(Network network, const Placement&) {
    const Network concrete = resolveBanner(network);
    record(bannerCall("hide", concrete));
    BannerState& banner = banners_[static_cast<std::size_t>(concrete)];
    // Hiding a banner that does not exist does not create one.
    if (banner.visibility == BannerVisibility::Shown) banner.visibility = BannerVisibility::Hidden;
}

void SimulatedAdService::doDestroyBanner(Network network, const Placement&) {
    const Network concrete = resolveBanner(network);
    record(bannerCall("destroy", concrete));
    banners_[static_cast<std::size_t>(concrete)].visibility = BannerVisibility::Destroyed;
}

BannerState SimulatedAdService::banner(Network network) const {
    return banners_[static_cast<std::size_t>(resolveBanner(network))];
}

bool SimulatedAdService::isBannerVisible(Network network) const {
    return initialised_ && banner(network).visibility == BannerVisibility::Shown;
}

bool SimulatedAdService::doIsReady(AdKind kind, Network network, const Placement&) const {
    return initialised_ && slot(kind, resolve(kind, network)).ready;
}

bool SimulatedAdService::doShow(AdKind kind, Network network, const Placement& placement) {
    const Network concrete = resolve(kind, network);
    record(kindCall("show", kind, concrete));
    AdSlot& advert = slot(kind, concrete);
    if (!initialised_ || onShow_ || !advert.ready) return false;
    advert.ready = false;
    onShow_ = AdvertOnShow{kind, concrete, placement, 0.0};
    return true;
}

void SimulatedAdService::doLoad(AdKind kind, Network network, const Placement&) {
    const Network concrete = resolve(kind, network);
    record(kindCall("load", kind, concrete));
    beginLoad(kind, concrete);
}

void SimulatedAdService::beginLoad(AdKind kind, Network concrete) {
    AdSlot& advert = slot(kind, concrete);
    if (!config_.autofill || advert.ready || advert.loadRemaining) return;
    advert.loadRemaining = config_.loadLatencySeconds;
}

bool SimulatedAdService::isLoading(AdKind kind, Network network) const {
    return slot(kind, resolve(kind, network)).loadRemaining.has_value();
}

void SimulatedAdService::setReady(AdKind kind, Network network, bool ready) {
    AdSlot& advert = slot(kind, resolve(kind, network));
    advert.ready = ready;
    advert.loadRemaining.reset();
}

void SimulatedAdService::setAutofill(bool autofill) {
    config_.autofill = autofill;
    if (autofill) return;
    for (auto& kind : slots_) {
        for (AdSlot& advert : kind) advert.loadRemaining.reset();
    }
}

void SimulatedAdService::doAddListener(VideoOutcome outcome, VideoListener listener) {
    // An empty listener could only throw when called; it is not worth keeping.
    if (!listener) return;
    (outcome == VideoOutcome::Completed ? completedListeners_ : skippedListeners_).push_back(std::move(listener));
}

std::size_t SimulatedAdService::listenerCount(VideoOutcome outcome) const {
    return (outcome == VideoOutcome::Completed ? completedListeners_ : skippedListeners_).size();
}

bool SimulatedAdService::endRewarded(VideoOutcome outcome) {
    if (onShow_ && onShow_->kind == AdKind::Rewarded) {
        const Network played = onShow_->network;
        queued_.push_back(QueuedOutcome{outcome, played, std::move(onShow_->placement)});
        onShow_.reset();
        if (config_.reloadRewardedAfterShow) beginLoad(AdKind::Rewarded, played);
        return true;
    }
    queued_.push_back(QueuedOutcome{outcome, resolve(AdKind::Rewarded, Network::Default), defaultPlacement()});
    return false;
}

bool SimulatedAdService::completeRewarded() { return endRewarded(VideoOutcome::Completed); }

bool SimulatedAdService::skipRewarded() { return endRewarded(VideoOutcome::Skipped); }

bool SimulatedAdService::closeInterstitial() {
    if (!onShow_ || onShow_->kind != AdKind::Interstitial) return false;
    onShow_.reset();
    return true;
}

void SimulatedAdService::step(double unscaledDt) {
    const double dt = duration(unscaledDt);
    // Loads run only in steps that begin initialised, so a latency counts from initialisation.
    const bool wasInitialised = initialised_;
    if (runDown(initRemaining_, dt)) initialised_ = true;
    if (wasInitialised) runLoads(dt);
    runAdvertOnShow(dt);
    deliverOutcomes();
}

void SimulatedAdService::runLoads(double dt) {
    if (!config_.autofill) return;
    // A fixed order over kinds and networks keeps the random draws, and so the fills, repeatable.
    for (auto& kind : slots_) {
        for (AdSlot& advert : kind) {
            if (!runDown(advert.loadRemaining, dt)) continue;
            // Scaled by hand rather than through a distribution, whose results the standard leaves
            // to each library: the same seed fills the same loads everywhere.
            const double draw = static_cast<double>(random_()) / 4294967296.0;
            advert.ready = draw < config_.fillRate;
        }
    }
}

void SimulatedAdService::runAdvertOnShow(double dt) {
    if (!onShow_) return;
    onShow_->secondsOnShow += dt;
    if (!config_.autoCloseSeconds || onShow_->secondsOnShow + kTimeTolerance < *config_.autoCloseSeconds) return;
    if (onShow_->kind == AdKind::Rewarded) {
        endRewarded(config_.autoCloseOutcome);
    } else {
        closeInterstitial();
    }
}

void SimulatedAdService::deliverOutcomes() {
    // Outcomes that listeners cause while being told wait for the next step; this way a listener
    // that ends another video cannot keep one step delivering forever.
    std::vector<QueuedOutcome> due;
    due.swap(queued_);
    for (const QueuedOutcome& queued : due) {
        std::deque<VideoListener>& listeners =
            queued.outcome == VideoOutcome::Completed ? completedListeners_ : skippedListeners_;
        const std::size_t registered = listeners.size();
        for (std::size_t i = 0; i < registered; ++i) listeners[i](queued.network, queued.placement);
    }
}

}  // namespace ads
