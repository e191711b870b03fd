// screen_ads.cpp: the advert operations and steps of a screen controller.
#include "advertising/screen_ads.h"

#include "platform/engine/world.h"

namespace advertising {

bool ScreenAds::requestRewardedVideo(std::string_view requestKey, const std::function<void(std::string_view)>& tell) {
    shouldReward = true;
    const bool shown = showRewardedVideo(true);
    world().settings().writeInt(requestKey, 1);
    if (!shown && tell) tell(kNoVideoReadyText);
    return shown;
}

}  // namespace advertising
