// menu_world.h: a world that runs the real "Gun Selection" scene, with the handles its tests use.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menus/weapons_selection.h"
#include "platform/ads/simulated_ad_service.h"
#include "platform/engine/world.h"
#include "tests/support/case_name.h"

namespace menus_test {

using test_support::CaseName;

class MenuWorld {
public:
    // 1/20 s frames: the menu's delays (0.1 s, 1 s, 2 s ...) fall on frame edges.
    static constexpr double kFrame = 0.05;

    MenuWorld();

    engine::World world;
    std::vector<std::string> errors;  // engine error lines

    // Loads "Gun Selection" now (its creation runs) and, unless told otherwise, runs the first
    // frame (start steps and the first frame step).
    void open(bool runFirstFrame = true);
    void frames(int count);
    void runFor(double seconds);
    // Runs frames until `object`'s label reads `text`; false after `maxSeconds`.
    bool waitForLabel(std::string_view object, std::string_view text, double maxSeconds);

    menus::WeaponsSelection& menu();
    engine::GameObject& object(std::string_view name);
    bool shown(std::string_view name);
    std::string label(std::string_view name);
    const std::string& message(int index);
    std::string sceneName();

    // Clicks the one shown, interactable button bound to `operation` (as a player would).
    void press(std::string_view operation, std::optional<int> arg = std::nullopt);
    bool pressable(std::string_view operation, std::optional<int> arg = std::nullopt);
    // The back key, latched for the next frame.
    void back() { world.input().pressBack(); }

    ads::SimulatedAdService& ads();
    // A rewarded video ends; the outcome reaches the listeners in the next frame's input step.
    void completeVideo() { ads().completeRewarded(); }
    void skipVideo() { ads().skipRewarded(); }

    int read(std::string_view key) { return world.settings().readInt(key, 0); }
    void write(std::string_view key, int value) { world.settings().writeInt(key, value); }
    const std::vector<std::string>& log() { return world.log().lines(); }
    int clicks();
};

}  // namespace menus_test
