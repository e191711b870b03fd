// screen_ads.h: the advert operations and steps of a screen controller.
#pragma once

#include <functional>
#include <string_view>

#include "advertising/ad_operations.h"
#include "platform/engine/operations.h"

namespace advertising {

// What a screen tells the player when it asked for a video to pay for and none could be shown:
// the request still stands and is paid by the next completed video.
inline constexpr std::string_view kNoVideoReadyText = "No video is ready yet. Try again in a moment.";

// Base of the four advertising screens:
//   class GameOver : public engine::Behaviour<GameOver, advertising::ScreenAds> {
//       GameOver() : Behaviour(advertising::AdScreen::Results) {}
//   };
// Each screen runs its advert steps from its own engine calls, where its steps put them:
//
//   screen             adsOnCreate()   adsOnStart()              adsOnUpdate()
//   WeaponsSelection   -               last of the start steps   first of the frame step
//   LevelSelectionNew  first of all    last of the start steps   first of the frame step
//   UIManager          -               last of the start steps   last of the frame step
//   GameOver           -               first of the start steps  last of the frame step
//
// and lists addAdOperations() in its listOperations (GameOver's scheduled banner is a call of
// its own "ShowBannerAd" operation).
class ScreenAds : public AdOperations {
protected:
    explicit ScreenAds(AdScreen screen) : AdOperations(screenAdProfile(screen)) {}

    void adsOnCreate() { runAdSteps(adProfile().onCreate); }
    void adsOnStart() { runAdSteps(adProfile().onStart); }
    void adsOnUpdate() { runAdSteps(adProfile().everyFrame); }

    // A video the screen will pay for: the flag goes up, the video is asked for and the request
    // is recorded, in that order. The request stands even when no video could be shown; the
    // screen's frame check (reward_request.h) pays it when an outcome arrives. With no video
    // shown, `tell` gets kNoVideoReadyText for the screen's message line, so the press is not
    // met with silence. True when a video went on show.
    bool requestRewardedVideo(std::string_view requestKey, const std::function<void(std::string_view)>& tell = {});
};

}  // namespace advertising
