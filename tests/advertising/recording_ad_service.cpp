// recording_ad_service.cpp: an ad service for tests that records every call, placements included.
#include "tests/advertising/recording_ad_service.h"

#include "platform/ads/ad_names.h"

namespace advertising::testing {
namespace {

// Writes advert requests as lines of text to a log the test reads, and answers readiness from a
// set the test fills. The two helpers here build the lines for calls that name a placement; a
// banner show carries position and size instead. Listeners are kept in one list per outcome and
// run when a test calls report(), so no frame has to pass.
std::string kindCall(std::string_view verb, ads::AdKind kind, ads::Network network, const ads::Placement& placement) {
    std::string call{verb};
    call.append(" ").append(ads::toString(kind)).append(" ").append(ads::toString(network));
    call.append(" ").append(placement.name);
    return call;
}

std::string bannerCall(std::string_view verb, ads::Network network, const ads::Placement& placement) {
    std::string call{verb};
    call.append(" banner ").append(ads::toString(network)).append(" ").append(placement.name);
    return call;
}

}  // namespace

// Runs the listeners in the order they were added, before it returns. A listener must not add
// another for the same outcome meanwhile, since growing the list would break this loop.
void RecordingAdService::report(ads::VideoOutcome outcome) {
    for (auto& listener : outcome == ads::VideoOutcome::Completed ? completed_ : skipped_) {
        listener(ads::Network::AdMob, ads::Placement{"Reported"});
    }
}

void RecordingAdService::doShowBanner(ads::Network network, ads::BannerPosition position, ads::BannerSize size) {
    std::string call = "show banner ";
    call.append(ads::toString(network)).append(" ").append(ads::toString(position));
    call.append(" ").append(ads::toString(size));
    calls.push_back(std::move(call));
}

void RecordingAdService::doHideBanner(ads::Network network, const ads::Placement& placement) {
    calls.push_back(bannerCall("hide", network, placement));
}

void RecordingAdService::doDestroyBanner(ads::Network network, const ads::Placement& placement) {
    calls.push_back(bannerCall("destroy", network, placement));
}

// Only the pair of kind and network decides; the placement goes into the log but never changes the
// answer.
bool RecordingAdService::doIsReady(ads::AdKind kind, ads::Network network, const ads::Placement& placement) const {
    calls.push_back(kindCall("ready", kind, network, placement));
    return ready.contains({kind, network});
}

// The attempt is logged even when the answer is false.
bool RecordingAdService::doShow(ads::AdKind kind, ads::Network network, const ads::Placement& placement) {
    calls.push_back(kindCall("show", kind, network, placement));
    return ready.contains({kind, network});
}

void RecordingAdService::doLoad(ads::AdKind kind, ads::Network network, const ads::Placement& placement) {
    calls.push_back(kindCall("load", kind, network, placement));
}

void RecordingAdService::doAddListener(ads::VideoOutcome outcome, ads::VideoListener listener) {
    (outcome == ads::VideoOutcome::Completed ? completed_ : skipped_).push_back(std::move(listener));
}

}  // namespace advertising::testing
