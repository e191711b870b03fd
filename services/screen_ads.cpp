// screen_ads.cpp: the advert operations and steps of a screen controller.
#include "services/screen_ads.h"

#include "platform/engine/world.h"

namespace services {

void ScreenAds::requestRewardedVideo(std::string_view requestKey) {
    shouldReward = true;
    ShowRewarded();
    world().settings().writeInt(requestKey, 1);
}

}  // namespace services
