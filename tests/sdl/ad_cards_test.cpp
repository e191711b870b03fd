// The advert cards' rules without a window: when a card can be closed, what closing it reports,
// what it takes from the game, and where banners sit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/ad_names.h"
#include "platform/ads/simulated_ad_service.h"
#include "platform/backend/sdl/ad_card_state.h"
#include "platform/backend/sdl/dev_overlay.h"

namespace {

using ads::AdKind;
using ads::BannerPosition;
using ads::BannerSize;
using ads::Network;
using sdl::AdCardState;
using sdl::PointerId;

constexpr PointerId kMouse{false, 0};

engine::Vec2 centreOf(const engine::Rect& r) { return r.center(); }

// The fixture joins a simulated advert service to the card state that watches it, with no window.
// Tests show an advert, run time in frames, send pointer or back-key input, then read
// cards.status() and the outcomes list.
class AdCardsTest : public ::testing::Test {
protected:
    // The listeners capture this and write to outcomes, which is declared last. That works because
    // they are called later, when the service steps, and not while the members are still being
    // built.
    AdCardsTest() : service(config()), cards(service) {
        service.setInitialised(true);
        service.addCompletedListener([this](Network, const ads::Placement&) { outcomes.push_back("completed"); });
        service.addSkippedListener([this](Network, const ads::Placement&) { outcomes.push_back("skipped"); });
        cards.setCanvas(engine::canvasScaleFor(1280, 720));
    }

    // Static, because the constructor's initialiser list calls it before any member exists. With
    // autofill off, the tests decide themselves which adverts are ready, through setReady.
    static ads::SimulatedAdConfig config() {
        ads::SimulatedAdConfig c;
        c.autofill = false;
        return c;
    }

    // Marks the advert ready and shows it in one go, so no time has passed when a test first looks
    // at the card. A failed ASSERT here leaves this helper but not the calling test.
    void show(AdKind kind, Network network = Network::AdMob) {
        service.setReady(kind, network, true);
        const bool shown = kind == AdKind::Rewarded ? service.showRewarded(network, ads::defaultPlacement())
                                                    : service.showInterstitial(network, ads::defaultPlacement());
        ASSERT_TRUE(shown);
    }

    // Frames of the game's loop: the service advances, the card syncs.
    void run(double seconds, double frame = 0.1) {
        // The small slack absorbs rounding. Ten additions of 0.1 give slightly less than 1.0, so
        // without it run(1.0) would take an eleventh frame and overshoot the exact closing times
        // tested below. run(0) takes no frame.
        for (double t = 0; t < seconds - 1e-9; t += frame) {
            // The service steps first so that sync() sees the state at the end of this frame
            // rather than one frame late.
            service.step(frame);
            cards.sync();
        }
    }

    // A click on the close button as drawn: press and release on it.
    void clickClose() {
        // The layout is computed from the canvas the cards themselves use, so the click lands on
        // the button wherever that screen size puts it.
        const engine::Vec2 at = centreOf(sdl::cardLayout(cards.canvas()).close);
        cards.pointerDown(kMouse, at);
        cards.pointerUp(kMouse, at);
    }

    // The service must be declared before the cards: they are constructed from it, and members are
    // destroyed in reverse order, so it also outlives them.
    ads::SimulatedAdService service;
    AdCardState cards;
    std::vector<std::string> outcomes;
};

TEST_F(AdCardsTest, InterstitialClosesOnlyAfterItsDelay) {
    show(AdKind::Interstitial);
    ASSERT_TRUE(cards.modal());
    // The countdown can be read straight after showing, before any frame has run. The delay is two
    // seconds, so it goes 2 at the start, 1 after one second, and 0 once the card can be closed.
    EXPECT_EQ(cards.status()->countdown, 2);
    EXPECT_FALSE(cards.status()->closable);

    run(1.0);
    EXPECT_EQ(cards.status()->countdown, 1);
    // A click before the delay is over is swallowed: the card stays, and the click is not saved up
    // for later.
    clickClose();
    EXPECT_TRUE(cards.back());  // the back key is the card's, but does not close it yet
    // This makes nineteen frames, 1.9 s in total, so the second click comes a single frame before
    // the delay ends.
    run(0.9);
    clickClose();
    EXPECT_TRUE(cards.modal()) << "closed " << cards.status()->seconds << " s after opening";

    // The twentieth frame reaches exactly 2.0 s, and the limit itself already counts as closable.
    run(0.1);
    EXPECT_TRUE(cards.status()->closable);
    EXPECT_EQ(cards.status()->countdown, 0);
    clickClose();
    EXPECT_FALSE(cards.modal());
    EXPECT_FALSE(cards.status().has_value());
}

TEST_F(AdCardsTest, BackKeyClosesAnInterstitialButNotAVideo) {
    show(AdKind::Interstitial);
    run(2.0);
    EXPECT_TRUE(cards.back());
    EXPECT_FALSE(cards.modal());
    EXPECT_FALSE(cards.back()) << "with no card, the back key is the game's";

    show(AdKind::Rewarded);
    run(1.0);
    EXPECT_TRUE(cards.back());
    // The video has now played past its end. The back key is still taken by the card, yet it does
    // not close it, so a reward cannot be lost or claimed by that key.
    run(sdl::kRewardedVideoLength);
    EXPECT_TRUE(cards.back());
    EXPECT_TRUE(cards.modal());
    // Outcomes are delivered while the service steps, so one more frame is needed before an empty
    // list proves anything. Neither the closed interstitial nor the back presses on the video
    // report an outcome.
    run(0.1);
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(AdCardsTest, RewardedVideoReportsHowItWasClosed) {
    struct Case {
        const char* name;
        double watched;
        const char* outcome;
    };
    // The cases stand on both sides of the boundary: one frame short of the full length is
    // skipped, the full length is completed, and waiting longer on the end card changes nothing.
    const Case cases[] = {
        {"closed at once", 0.0, "skipped"},
        {"closed a frame before the end", sdl::kRewardedVideoLength - 0.1, "skipped"},
        {"watched to the end", sdl::kRewardedVideoLength, "completed"},
        {"left on its end card", sdl::kRewardedVideoLength + 3.0, "completed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The listeners append, so the previous case's outcome has to go before this one is
        // compared.
        outcomes.clear();
        show(AdKind::Rewarded, Network::IronSource);
        run(c.watched);
        ASSERT_TRUE(cards.modal()) << "a video never ends by itself";
        // Unlike an interstitial, a rewarded video has no closing delay. The first case runs no
        // frame at all and must already be closable; closing early costs the reward instead.
        EXPECT_TRUE(cards.status()->closable);
        EXPECT_EQ(cards.status()->rewardEarned, std::string(c.outcome) == "completed");
        clickClose();
        EXPECT_FALSE(cards.modal());
        EXPECT_TRUE(outcomes.empty()) << "outcomes wait for the service's step";
        // Closing the card only queues the report; this step makes the service call the listeners.
        // Comparing the whole list also catches an outcome delivered twice.
        service.step(0.1);
        EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome});
    }
}

TEST_F(AdCardsTest, CountdownAndProgressFollowTheVideo) {
    show(AdKind::Rewarded);
    EXPECT_EQ(cards.status()->countdown, 5);
    EXPECT_FLOAT_EQ(cards.status()->progress, 0.0f);
    run(2.5);
    // Half of the five seconds is left. The 2.5 s that remain are shown as 3, so the number does
    // not run ahead of the video.
    EXPECT_EQ(cards.status()->countdown, 3);
    // The elapsed time is a sum of 25 frames of 0.1 s, so it is compared with a tolerance and not
    // exactly.
    EXPECT_NEAR(cards.status()->progress, 0.5f, 1e-6);
    run(2.5);
    EXPECT_EQ(cards.status()->countdown, 0);
    EXPECT_FLOAT_EQ(cards.status()->progress, 1.0f);
}

TEST_F(AdCardsTest, AButtonFiresOnlyWhenPressedAndReleasedOnIt) {
    show(AdKind::Rewarded);
    const sdl::CardLayout layout = sdl::cardLayout(cards.canvas());
    const engine::Vec2 close = centreOf(layout.close);
    // The centre of the media area serves as a point off the button; the CardGeometry test checks
    // that the media area does not contain the button's centre.
    const engine::Vec2 elsewhere = centreOf(layout.media);

    cards.pointerDown(kMouse, close);
    EXPECT_TRUE(cards.closeHeld());
    cards.pointerUp(kMouse, elsewhere);  // dragged off before letting go
    EXPECT_TRUE(cards.modal());

    cards.pointerDown(kMouse, elsewhere);
    cards.pointerUp(kMouse, close);  // slid onto it
    EXPECT_TRUE(cards.modal());

    // The press belongs to the pointer that made it. The mouse's release on the button neither
    // closes the card nor ends the finger's hold, so the finger's own release still closes it.
    const PointerId finger{true, 7};
    cards.pointerDown(finger, close);
    cards.pointerUp(kMouse, close);  // another pointer's release
    EXPECT_TRUE(cards.modal());
    cards.pointerUp(finger, close);
    EXPECT_FALSE(cards.modal());
}

TEST_F(AdCardsTest, CardTakesEveryPointerEventWhileOnShowOnly) {
    // No time runs between showing the interstitial and these events, so the press cannot close
    // the card whatever it hits. What is tested is the return value: true means the card took the
    // event and the game must not see it.
    const engine::Vec2 somewhere{900, 600};
    EXPECT_FALSE(cards.modal());
    EXPECT_FALSE(cards.pointerDown(kMouse, somewhere));
    EXPECT_FALSE(cards.pointerUp(kMouse, somewhere));

    show(AdKind::Interstitial);
    EXPECT_TRUE(cards.modal());
    EXPECT_TRUE(cards.pointerDown(kMouse, somewhere));
    EXPECT_TRUE(cards.pointerMove(kMouse, somewhere));
    EXPECT_TRUE(cards.pointerUp(kMouse, somewhere));

    // The mouse was released above, so no press is left over when the back key closes the card,
    // and the game gets its pointer events back at once.
    run(2.0);
    ASSERT_TRUE(cards.back());
    EXPECT_FALSE(cards.modal());
    EXPECT_FALSE(cards.pointerDown(kMouse, somewhere));
    EXPECT_FALSE(cards.pointerMove(kMouse, somewhere));
    EXPECT_FALSE(cards.pointerUp(kMouse, somewhere));
}

// Needs a service of its own, because the closing time is part of the configuration given at
// construction.
TEST_F(AdCardsTest, ServiceClosingTheAdvertTakesTheCardWithIt) {
    ads::SimulatedAdConfig c = config();
    c.autoCloseSeconds = 1.0;
    ads::SimulatedAdService timed(c);
    timed.setInitialised(true);
    AdCardState timedCards(timed);
    timedCards.setCanvas(engine::canvasScaleFor(1920, 1080));
    timed.setReady(AdKind::Interstitial, Network::Default, true);
    ASSERT_TRUE(timed.showInterstitial());
    const engine::Vec2 close = centreOf(sdl::cardLayout(timedCards.canvas()).close);
    timedCards.pointerDown(kMouse, close);
    // One step of a full second reaches the closing time while the button is still held down. The
    // cards learn of it in sync(), which has to drop the hold along with the card.
    timed.step(1.0);
    timedCards.sync();
    EXPECT_FALSE(timedCards.modal());
    EXPECT_FALSE(timedCards.closeHeld());
    // Without this, the game would receive a release whose press it had not seen.
    EXPECT_TRUE(timedCards.pointerUp(kMouse, close)) << "the release of a press on the card is still the card's";
}

TEST_F(AdCardsTest, BannerTakesPressesOnItselfOnly) {
    service.showBanner(Network::AdMob, BannerPosition::TopLeft, BannerSize::Standard);
    const auto banners = cards.banners();
    ASSERT_EQ(banners.size(), 1u);
    const engine::Rect r = banners[0].rect;
    const engine::Vec2 inside{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // Five units under the banner's lower edge, in the same column, so only the vertical position
    // separates the two points.
    const engine::Vec2 below{inside.x, r.y + r.height + 5};

    // Where a press starts decides who owns it. Pressed on the banner, the pointer stays the
    // banner's for the move and the release, even though both happen outside it.
    EXPECT_TRUE(cards.pointerDown(kMouse, inside));
    EXPECT_TRUE(cards.pointerMove(kMouse, below));
    EXPECT_TRUE(cards.pointerUp(kMouse, below)) << "the release of a press on the banner";
    EXPECT_FALSE(cards.modal());

    // The opposite case: a press that starts in the game stays the game's, even when it slides
    // onto the banner and ends there.
    const PointerId finger{true, 3};
    EXPECT_FALSE(cards.pointerDown(finger, below));
    EXPECT_FALSE(cards.pointerMove(finger, inside));
    EXPECT_FALSE(cards.pointerUp(finger, inside)) << "a game press that ends on the banner is the game's";

    service.hideBanner(Network::AdMob, ads::defaultPlacement());
    EXPECT_TRUE(cards.banners().empty());
    EXPECT_FALSE(cards.pointerDown(kMouse, inside));
}

TEST_F(AdCardsTest, BannersFollowTheServiceAndResolveTheDefaultNetwork) {
    ads::SimulatedAdConfig c = config();
    c.defaultBannerNetwork = Network::AdMob;
    ads::SimulatedAdService aliased(c);
    AdCardState aliasedCards(aliased);
    aliasedCards.setCanvas(engine::canvasScaleFor(1920, 1080));

    // The request is made before the service is initialised. It is kept, and the banner appears
    // once the service is ready, with no second request.
    aliased.showBanner(BannerPosition::TopLeft, BannerSize::Smart);
    EXPECT_TRUE(aliasedCards.banners().empty()) << "not before the service is initialised";
    aliased.setInitialised(true);
    auto banners = aliasedCards.banners();
    ASSERT_EQ(banners.size(), 1u) << "the default network's banner is AdMob's, drawn once";
    EXPECT_EQ(banners[0].network, Network::AdMob);
    EXPECT_EQ(banners[0].state.size, BannerSize::Smart);

    // Both banners ask for the same corner, so the second has to be stacked below the first rather
    // than drawn over it.
    aliased.showBanner(Network::IronSource, BannerPosition::TopLeft, BannerSize::Standard);
    banners = aliasedCards.banners();
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(banners[1].network, Network::IronSource);
    EXPECT_GE(banners[1].rect.y, banners[0].rect.y + banners[0].rect.height) << "two banners do not overlap";
}

TEST(BannerGeometry, StaysOnScreenAtItsPhoneSize) {
    struct Case {
        int width, height;
        BannerSize size;
        int dpWidth, dpHeight;
    };
    // The wanted sizes are in dp. A 1280 pixel wide screen that measures 640 dp has 2 pixels per
    // dp, so its 720 pixels are 360 dp high; 2340 x 1080 has 3 per dp and is 360 dp high too. The
    // 1024 x 768 screen has 1.6 per dp, which makes 480 dp and the taller 50 dp smart banner.
    const Case cases[] = {
        {1280, 720, BannerSize::Standard, 320, 50}, {2340, 1080, BannerSize::Standard, 320, 50},
        {1280, 720, BannerSize::Smart, 640, 32},    {2340, 1080, BannerSize::Smart, 780, 32},
        {1024, 768, BannerSize::Smart, 640, 50},  // a tablet: taller in dp, a taller banner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " +
                     std::string(ads::toString(c.size)));
        const engine::CanvasScale canvas = engine::canvasScaleFor(c.width, c.height);
        const sdl::BannerDp dp = sdl::bannerDp(c.size, canvas);
        EXPECT_EQ(dp.width, c.dpWidth);
        EXPECT_EQ(dp.height, c.dpHeight);

        const engine::Rect r = sdl::bannerRect(BannerPosition::TopLeft, c.size, canvas);
        EXPECT_FLOAT_EQ(r.x, 0.0f);
        EXPECT_FLOAT_EQ(r.y, 0.0f);
        EXPECT_LE(r.width, static_cast<float>(c.width) + 0.5f);
        EXPECT_LE(r.height, static_cast<float>(c.height));
        // 50 dp is about a seventh of a landscape phone's height.
        const float pixelsPerDp = r.height / static_cast<float>(c.dpHeight);
        // The scale is taken from the height and applied to the width, which shows that the banner
        // keeps its proportions.
        EXPECT_NEAR(r.width / pixelsPerDp, static_cast<float>(c.dpWidth), 1.0f);
        if (c.size == BannerSize::Smart) {
            EXPECT_NEAR(r.width, static_cast<float>(c.width), 0.5f);
        }
        // The last argument pushes the banner down, as earlier banners in its corner would. A huge
        // value must be limited by the screen's lower edge.
        const engine::Rect pushed = sdl::bannerRect(BannerPosition::TopLeft, c.size, canvas, 1e6f);
        EXPECT_LE(pushed.y + pushed.height, static_cast<float>(c.height) + 0.5f) << "a stacked banner stays on screen";
    }
    const engine::Rect phone =
        sdl::bannerRect(BannerPosition::TopLeft, BannerSize::Standard, engine::canvasScaleFor(2340, 1080));
    // 1080 pixels are 360 dp, so a 50 dp banner takes 50/360 of the height, which is 1/7.2 or 150
    // pixels.
    EXPECT_NEAR(phone.height, 1080.0f / 7.2f, 1.0f);
    EXPECT_EQ(sdl::bannerCaption(BannerSize::Smart, engine::canvasScaleFor(2340, 1080)),
              "Smart banner \xC2\xB7 780x32");
}

TEST(CardGeometry, CardAndCloseButtonStayOnScreen) {
    const int sizes[][2] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {1024, 768}, {320, 200}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        const sdl::CardLayout l = sdl::cardLayout(engine::canvasScaleFor(size[0], size[1]));
        // The 0.01 allowance covers float rounding where an inner edge lies exactly on the outer
        // one.
        auto within = [](const engine::Rect& inner, const engine::Rect& outer) {
            return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f &&
                   inner.x + inner.width <= outer.x + outer.width + 0.01f &&
                   inner.y + inner.height <= outer.y + outer.height + 0.01f;
        };
        EXPECT_NEAR(l.screen.width, static_cast<float>(size[0]), 0.5f);
        EXPECT_NEAR(l.screen.height, static_cast<float>(size[1]), 0.5f);
        EXPECT_TRUE(within(l.card, l.screen));
        EXPECT_TRUE(within(l.close, l.header));
        EXPECT_TRUE(within(l.media, l.card));
        EXPECT_GT(l.card.width * l.card.height, 0.5f * l.screen.width * l.screen.height) << "a big card";
        // If the media area covered the button's centre, the two press targets would overlap.
        EXPECT_FALSE(l.media.contains(l.close.center()));
    }
}

TEST(FrameTimeAverage, MeansTheLastFramesOnly) {
    sdl::FrameTimeAverage average;
    EXPECT_FALSE(average.mean().has_value());
    average.add(0.010);
    average.add(0.030);
    // A negative time is ignored and not averaged in: (0.010 + 0.030) / 2 is 0.020, while counting
    // it would give -0.32.
    average.add(-1.0);
    EXPECT_NEAR(*average.mean(), 0.020, 1e-12);
    // kFrames new values fill the whole window, so the two earlier times no longer count towards
    // the mean.
    for (std::size_t i = 0; i < sdl::FrameTimeAverage::kFrames; ++i) average.add(0.050);
    EXPECT_NEAR(*average.mean(), 0.050, 1e-12) << "older frames have rolled out";
}

}  // namespace
