// banner_clearance_test.cpp: every screen at the four screen sizes under each banner size the game
// shows: nothing a player navigates by (BACK, titles, the coin counter, the other top-bound
// controls) lies under the banner, the top row does not run into what lies below it, and the
// screen comes back as it was when the banner goes.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "advertising/ads.h"
#include "platform/ads/banner_layout.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layout.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "scenes/banner_clearance.h"
#include "scenes/scene_kit.h"
#include "tests/scenes_look/look_world.h"

namespace look_test {
namespace {

namespace keys = progress::keys;
namespace names = progress::scenes;

std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The sizes the game is judged at, the small phone included.
const std::vector<ScreenSize>& bannerScreenSizes() {
    static const std::vector<ScreenSize> sizes = {{1280, 720, "laptop_1280x720"},
                                                  {2340, 1080, "phone_2340x1080"},
                                                  {1024, 768, "tablet_1024x768"},
                                                  {800, 480, "small_phone_800x480"}};
    return sizes;
}

// The banners the game shows: the smart one on the default network, the standard ones on AdMob
// and ironSource (one size, so one of them stands for both).
struct Banner {
    ads::Network network;
    ads::BannerSize size;
    std::string name;
};
void PrintTo(const Banner& b, std::ostream* os) { *os << b.name; }
const std::vector<Banner> kBanners = {{ads::Network::Default, ads::BannerSize::Smart, "smart"},
                                      {ads::Network::AdMob, ads::BannerSize::Standard, "standard"}};

struct ClearCase {
    View view;
    std::vector<std::string> navigation;  // bound to the top: kept clear of the banner
    std::vector<std::string> below;       // what lies under the top row: kept apart from it
};
void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.view.name; }

void openResults(LookWorld& w, std::string_view outcome) {
    w.world.settings().writeText(keys::GameOver, outcome);
    w.world.settings().writeInt(keys::Level, 4);
    w.world.settings().writeInt(keys::UnlockedLevel, 4);
    w.open(names::GameOver);
    w.frames(2);
}

std::vector<ClearCase> clearCases() {
    const auto click = [](LookWorld& w, std::string_view button) {
        ASSERT_TRUE(w.object(button).getComponent<engine::Button>()->click());
        w.frames(1);
    };
    return {
        {{"home", std::string(names::GunSelection), [](LookWorld& w) { w.open(names::GunSelection); }},
         {"youhavePill", "MainMenuPlusButton"},
         {"homeKicker", "title", "playMainMenuButton"}},
        {{"shop", std::string(names::GunSelection),
          [click](LookWorld& w) {
              w.open(names::GunSelection);
              click(w, "playMainMenuButton");
          }},
         {"ExitButtonVehicle", "shopTitle", "youhave1Pill", "MainMenuPlusButton"},
         {"gunCard", "SelectGunButton[0]", "networkpb"}},
        {{"levels", std::string(names::LevelSelection), [](LookWorld& w) { w.open(names::LevelSelection); }},
         {"backButton", "title", "freeCoinsButton", "youhavePill"},
         join({"chosenLevelCard", "LockLvlText"}, indexed("levelButton", 6))},
        {{"results_won", std::string(names::GameOver),
          [](LookWorld& w) { openResults(w, progress::game_over::LevelCompleted); }},
         {"adsbreakNote"},
         {"levelCompleteStar[1]", "levelCompleteTitle", "coinsTile", "_hidebutton[0]"}},
        {{"results_killed", std::string(names::GameOver),
          [](LookWorld& w) { openResults(w, progress::game_over::Crash); }},
         {"adsbreakNote", "crashTitle"},
         {"crashBadge", "coinsTile", "_hidebutton[0]"}},
        {{"mission", std::string(names::GamePlay),
          [click](LookWorld& w) {
              w.world.settings().writeInt(keys::Level, 2);
              w.open(names::GamePlay);
              for (int i = 0; i < 150; ++i) w.frames(1);  // the briefing types its objective
              click(w, "startbtn");
              w.frames(2);
          }},
         {"pauseButton", "hudStatus", "timePill"},
         {}},
    };
}

using Param = std::tuple<ClearCase, ScreenSize, Banner>;

class BannerClear : public testing::TestWithParam<Param> {
protected:
    static std::vector<std::string> joined(const ClearCase& c) { return join(c.navigation, c.below); }

    // The banners on show, in screen pixels.
    std::vector<engine::Rect> banners(LookWorld& w, ads::SimulatedAdService& service) {
        const engine::CanvasScale canvas = engine::canvasScaleFor(w.world.screenWidth(), w.world.screenHeight());
        std::vector<engine::Rect> out;
        for (const ads::PlacedBanner& b : ads::placedBanners(service, canvas.size.x, canvas.size.y))
            out.push_back({b.box.x * canvas.scale, b.box.y * canvas.scale, b.box.width * canvas.scale,
                           b.box.height * canvas.scale});
        return out;
    }
};

TEST_P(BannerClear, NothingToNavigateByLiesUnderTheBanner) {
    const auto& [c, size, banner] = GetParam();
    LookWorld w;
    w.world.setScreenSize(size.width, size.height);
    ads::SimulatedAdService& service = *w.world.service<advertising::Ads>().simulated();
    service.setInitialised(true);
    c.view.reach(w);
    // Each of these screens shows or hides a banner by itself; the banner looked at replaces it.
    for (ads::Network n : {ads::Network::Default, ads::Network::AdMob, ads::Network::IronSource})
        service.hideBanner(n, ads::defaultPlacement());
    w.frames(2);
    std::vector<std::pair<std::string, engine::Rect>> before;
    for (const std::string& name : joined(c)) {
        const auto r = w.rect(name);
        ASSERT_TRUE(r) << name << " is not on view";
        before.emplace_back(name, *r);
    }

    service.showBanner(banner.network, ads::BannerPosition::TopLeft, banner.size);
    w.frames(2);
    const std::vector<engine::Rect> shown = banners(w, service);
    ASSERT_EQ(shown.size(), 1u);
    const engine::Rect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    std::vector<std::pair<std::string, engine::Rect>> placed;
    for (const std::string& name : c.navigation) {
        const auto r = w.rect(name);
        ASSERT_TRUE(r) << name << " is not on view";
        EXPECT_FALSE(overlap(*r, shown[0])) << name << " " << *r << " lies under the banner " << shown[0];
        EXPECT_TRUE(inside(*r, screen)) << name << " " << *r << " is cut by the screen edge";
        placed.emplace_back(name, *r);
    }
    for (const std::string& name : c.below) {
        const auto r = w.rect(name);
        ASSERT_TRUE(r) << name << " is not on view";
        EXPECT_TRUE(inside(*r, screen)) << name << " " << *r << " is cut by the screen edge";
        for (const auto& [nav, n] : placed)
            EXPECT_FALSE(overlap(*r, n)) << name << " " << *r << " runs into " << nav << " " << n;
    }

    service.hideBanner(banner.network, ads::defaultPlacement());
    w.frames(2);
    for (const auto& [name, r] : before) {
        const auto now = w.rect(name);
        ASSERT_TRUE(now) << name;
        EXPECT_NEAR(now->y, r.y, 0.5f) << name << " is back where it was";
        EXPECT_NEAR(now->height, r.height, 0.5f) << name << " is back to its size";
    }
    EXPECT_TRUE(w.errors.empty()) << w.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Screens, BannerClear,
                         testing::Combine(testing::ValuesIn(clearCases()), testing::ValuesIn(bannerScreenSizes()),
                                          testing::ValuesIn(kBanners)),
                         [](const testing::TestParamInfo<Param>& p) {
                             return std::get<0>(p.param).view.name + "_" + std::get<1>(p.param).name + "_" +
                                    std::get<2>(p.param).name;
                         });

// The fit a screen gets: none while the banner stays inside the band the top row hangs from;
// below a taller one, exactly enough that the band ends at the banner's bottom, at full size while
// the screen keeps the reference height, scaled to it where it cannot.
TEST(ScreenFit, JustEnoughToClearTheBanner) {
    constexpr float share = scenes::kit::kBannerShare;
    const struct {
        float banner, height;
        bool moves, scales;
    } cases[] = {
        {0, 1080, false, false},    // no banner
        {96, 1080, false, false},   // a smart banner on a 16:9 screen
        {150, 1440, false, false},  // any banner on a 4:3 screen
        {150, 1080, true, true},    // a standard banner on a 16:9 screen
        {150, 1152, true, false},   // on a 5:3 phone, which has height to spare
        {150, 0, false, false},     // no screen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.banner << " over " << c.height);
        const scenes::ScreenFit fit = scenes::screenFit(c.banner, c.height);
        EXPECT_EQ(fit.top > 0, c.moves);
        EXPECT_EQ(fit.scale < 1, c.scales);
        if (!c.moves) continue;
        EXPECT_NEAR(fit.top + share * (c.height - fit.top), c.banner, 0.01f) << "the band ends at the banner";
        EXPECT_GE((c.height - fit.top) / fit.scale, 1080 - 0.01f) << "laid out at the reference height at least";
        if (c.scales) {
            EXPECT_NEAR(fit.scale * 1080, c.height - fit.top, 0.01f);
        }
    }
    EXPECT_LE(scenes::screenFit(5000, 1080).top, 540) << "never more than half the screen";
}

}  // namespace
}  // namespace look_test
