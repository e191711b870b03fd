// reward_request.h: a screen's frame check of one rewarded-video request.
#pragma once

#include <functional>
#include <string_view>

#include "platform/store/settings_store.h"

namespace advertising {

enum class RewardOutcome {
    None,       // no request pending, or no outcome yet
    Completed,  // the video paid: outcome and request cleared, payout run
    Skipped,    // the outcome was consumed; the request stays pending
};

// Where the request key is cleared relative to the payout; the outcome key is always cleared
// first, so a payout never sees its own outcome again.
enum class RequestCleared { BeforePayout, AfterPayout };

// Runs once a frame per request key of the screen on view. While `requestKey` holds 1 it reads
// "rewardvdo": 1 clears it, clears the request and pays; 2 clears it and nothing else, so the
// request waits for a later video; any other value is left for later. A request key holding
// anything but 1 is no request.
RewardOutcome checkRewardRequest(engine::SettingsStore& settings, std::string_view requestKey,
                                 const std::function<void()>& payout,
                                 RequestCleared cleared = RequestCleared::BeforePayout);

}  // namespace advertising
