// recording_ad_service.h: an ad service for tests that records every call, placements included.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/ad_service.h"

namespace advertising::testing {

// Unlike the simulated service it also records ready queries and the placement of every call,
// so a test sees exactly what was asked, in order. Adverts are ready only where a test says;
// a show changes nothing, so the log shows each decision on its own.
class RecordingAdService final : public ads::AdService {
public:
    bool initialised = true;
    std::set<std::pair<ads::AdKind, ads::Network>> ready;
    // Ready queries are const for the game, yet they belong in the log.
    mutable std::vector<std::string> calls;

    bool isInitialised() const override { return initialised; }
    void initialise() override { calls.emplace_back("initialise"); }

    // Tells every listener of the outcome at once, as the service does on the main thread.
    void report(ads::VideoOutcome outcome);

private:
    void doShowBanner(ads::Network network, ads::BannerPosition position, ads::BannerSize size) override;
    void doHideBanner(ads::Network network, const ads::Placement& placement) override;
    void doDestroyBanner(ads::Network network, const ads::Placement& placement) override;
    bool doIsReady(ads::AdKind kind, ads::Network network, const ads::Placement& placement) const override;
    bool doShow(ads::AdKind kind, ads::Network network, const ads::Placement& placement) override;
    void doLoad(ads::AdKind kind, ads::Network network, const ads::Placement& placement) override;
    void doAddListener(ads::VideoOutcome outcome, ads::VideoListener listener) override;

    std::vector<ads::VideoListener> completed_;
    std::vector<ads::VideoListener> skipped_;
};

}  // namespace advertising::testing
