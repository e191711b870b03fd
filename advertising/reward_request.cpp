// reward_request.cpp: a screen's frame check of one rewarded-video request.
#include "advertising/reward_request.h"

#include "progress/keys.h"

namespace advertising {

namespace keys = progress::keys;

// Joins two settings keys, the request a screen recorded and the outcome a listener wrote, into at
// most one payout per call.
RewardOutcome checkRewardRequest(engine::SettingsStore& settings, std::string_view requestKey,
                                 const std::function<void()>& payout, RequestCleared cleared) {
    if (settings.readInt(requestKey, 0) != 1) return RewardOutcome::None;
    switch (settings.readInt(keys::rewardvdo, 0)) {
        case 1:
            settings.writeInt(keys::rewardvdo, 0);
            if (cleared == RequestCleared::BeforePayout) settings.writeInt(requestKey, 0);
            // An empty payout is allowed: both keys are still cleared and Completed is returned.
            if (payout) payout();
            if (cleared == RequestCleared::AfterPayout) settings.writeInt(requestKey, 0);
            return RewardOutcome::Completed;
        case 2:
            settings.writeInt(keys::rewardvdo, 0);
            return RewardOutcome::Skipped;
        // Nothing is written here, so the next frame looks again.
        default:
            return RewardOutcome::None;
    }
}

}  // namespace advertising
