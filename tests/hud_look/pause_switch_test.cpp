// The pause card's switches show the state they are in, from the stored setting when the card
// opens and at once when pressed, and what they show is what the player's controls do.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/palette.h"
#include "platform/engine/ui.h"
#include "platform/fps/mobile_input_handler.h"
#include "progress/keys.h"
#include "tests/gameplay_scene/mission_world.h"

namespace {

using gameplay_test::Mission;
namespace keys = progress::keys;
namespace palette = engine::palette;

// Reads a switch's caption and pill colour from the scene and compares both with the setting that
// the player's input handler applies. Each case stores a setting, opens a new mission on it,
// pauses and presses the switch three times, checking before each press. The stored value is read
// back at the end.
struct Shown {
    std::string state;
    engine::Color pill;
};

Shown shown(Mission& m, const std::string& button) {
    return {m.obj(button + "StateText").getComponent<engine::Text>()->text,
            m.obj(button + "State").getComponent<engine::Image>()->color};
}

TEST(PauseSwitches, ShowTheirStateAndFollowEachPress) {
    struct Case {
        const char* button;
        std::string_view key;
        int stored;  // before the mission opens
        // Null for aim assist, whose flag sits in a nested object that a pointer to a member of
        // the handler cannot name; the loop then reads aimAssist.enabled.
        bool fps::MobileInputHandler::*flag;
    };
    const Case cases[] = {
        {"invertYButton", keys::InvertY, 0, &fps::MobileInputHandler::invertY},
        {"invertYButton", keys::InvertY, 1, &fps::MobileInputHandler::invertY},
        {"aimAssistButton", keys::AimAssist, 1, nullptr},
        {"aimAssistButton", keys::AimAssist, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " stored " + std::to_string(c.stored));
        Mission m;
        // Written before open(), so the mission starts from the stored value.
        m.world.settings().writeInt(c.key, c.stored);
        m.open(2);
        m.startPlaying();
        ASSERT_TRUE(m.press("pauseButton"));
        m.frames(1);
        auto& input = *m.obj("player").getComponent<fps::MobileInputHandler>();
        bool on = c.stored != 0;
        // Looks at the card after 0, 1 and 2 presses; the third press is covered by the stored
        // value below. Three flips end opposite to the start, so a stored 0 ends as 1.
        for (int press = 0; press < 3; ++press) {
            const Shown s = shown(m, c.button);
            EXPECT_EQ(s.state, on ? "ON" : "OFF") << "after " << press << " presses";
            EXPECT_EQ(s.pill, on ? palette::kSuccess : palette::kSlate) << "after " << press << " presses";
            const bool applied = c.flag ? input.*c.flag : input.aimAssist.enabled;
            EXPECT_EQ(applied, on) << "after " << press << " presses";
            ASSERT_TRUE(m.press(c.button));
            m.frames(1);
            on = !on;
        }
        // The fallback of -1 matches neither state, so a missing key fails too.
        EXPECT_EQ(m.world.settings().readInt(c.key, -1), on ? 1 : 0);
    }
}

}  // namespace
