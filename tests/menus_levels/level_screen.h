// level_screen.h: the real "Level Selection" scene in a test world, and what a tester looks at.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "menus/level_selection_new.h"
#include "platform/ads/simulated_ad_service.h"
#include "platform/engine/world.h"
#include "tests/support/case_name.h"

namespace level_selection_test {

using test_support::CaseName;
namespace {
using test_support::PrintTo;
}  // namespace

// Runs at 60 frames a second. Engine errors are collected, and any left unread fails the test.
class LevelScreen {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    LevelScreen();
    ~LevelScreen();
    LevelScreen(const LevelScreen&) = delete;
    LevelScreen& operator=(const LevelScreen&) = delete;

    engine::World world;

    // Loads the scene now, outside a frame: its objects are created, nothing has started.
    void open();
    void frames(int count);
    void seconds(double s);

    menus::LevelSelectionNew& screen();
    std::string sceneName();
    // The one object of that name in the active scene; fails the test if there is not exactly one.
    engine::GameObject& object(std::string_view name);
    engine::Button& button(std::string_view name);
    bool click(std::string_view buttonName);
    // Level buttons by level number, 1 to 30.
    engine::GameObject& levelButton(int level);
    bool usable(int level);
    bool lockShown(int level);
    std::string caption(int level);
    std::vector<int> highlightedLevels();
    bool clickLock(int level);
    std::string text(std::string_view name);
    // Click sounds of the screen so far, also across a scene load.
    int clicks();

    int read(std::string_view key) { return world.settings().readInt(key, 0); }
    void write(std::string_view key, int value) { world.settings().writeInt(key, value); }
    bool stored(std::string_view key) { return world.settings().has(key); }
    int logCount(std::string_view line);

    ads::SimulatedAdService& ads();
    std::size_t mark() { return ads().calls().size(); }
    std::vector<std::string> callsSince(std::size_t mark);
    // The recorded calls since `mark` that mention `word` ("interstitial", "rewarded", ...).
    std::vector<std::string> callsSince(std::size_t mark, std::string_view word);
    void setInternet(bool reachable);

    // Engine errors reported so far; reading them marks them expected.
    std::vector<std::string> takeErrors();

private:
    std::vector<std::string> errors_;
};

}  // namespace level_selection_test
