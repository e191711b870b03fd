// The desktop's keys and mouse buttons, through the window's input, reach the shooter kit as the
// controls it reads: a control staged under one name and read under another does nothing at all.
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "platform/backend/sdl/sdl_input.h"
#include "platform/engine/control_names.h"
#include "tests/fps/fps_world.h"

using fps_test::FpsWorld;

namespace {

SDL_Event keyEvent(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    return e;
}

}  // namespace

// Every key SDL knows and every mouse button, each on its own: whatever control or axis they
// stage must cover all the kit reads, or some part of play is out of a desktop player's reach.
TEST(SdlInput, EveryControlTheKitReadsComesFromSomeKeyOrMouseButton) {
    engine::World world;
    world.registerScene("Empty", 0, [](engine::Scene&) {});
    world.loadSceneNow("Empty");
    sdl::SdlInput input(world, nullptr);
    std::set<std::string_view> produced;
    bool left = false, right = false, back = false, ahead = false;
    for (int code = SDL_SCANCODE_UNKNOWN + 1; code < SDL_NUM_SCANCODES; ++code) {
        const auto key = static_cast<SDL_Scancode>(code);
        input.handle(keyEvent(key, true), true);
        world.runFrame(1.0 / 60);
        for (std::string_view control : engine::controls::kButtons)
            if (world.input().controlHeld(control)) produced.insert(control);
        const float x = world.input().axis(engine::controls::kHorizontal);
        const float y = world.input().axis(engine::controls::kVertical);
        left |= x<0, right |= x> 0, back |= y<0, ahead |= y> 0;
        input.handle(keyEvent(key, false), true);
        world.runFrame(1.0 / 60);
        world.runFrame(1.0 / 60);
    }
    for (int button = 1; button <= 8; ++button)
        if (std::string_view c = sdl::capturedButtonControl(static_cast<std::uint8_t>(button)); !c.empty())
            produced.insert(c);

    for (std::string_view control : engine::controls::kButtons)
        EXPECT_EQ(produced.count(control), 1u) << "nothing on a desktop makes " << control;
    EXPECT_TRUE(left && right) << "no key strafes both ways";
    EXPECT_TRUE(back && ahead) << "no key walks both ways";
}

// Each play key of the desktop, from SDL's event to what the player does.
TEST(SdlInput, PlayKeysDriveThePlayerThroughTheKit) {
    struct Case {
        const char* name;
        SDL_Scancode key;
        engine::Vec2 move;              // the movement the player's body is given
        std::string_view control;       // the button the kit sees held; empty for movement
        bool (*happened)(FpsWorld& w);  // what the player then does; null for movement
    };
    const auto jumps = [](FpsWorld& w) { return w.events().jump.active(); };
    const auto runs = [](FpsWorld& w) { return w.events().run.active(); };
    const auto reloads = [](FpsWorld& w) { return w.weapons().reloading(); };
    const Case cases[] = {
        {"W", SDL_SCANCODE_W, {0, 1}, {}, nullptr},
        {"Up", SDL_SCANCODE_UP, {0, 1}, {}, nullptr},
        {"S", SDL_SCANCODE_S, {0, -1}, {}, nullptr},
        {"Down", SDL_SCANCODE_DOWN, {0, -1}, {}, nullptr},
        {"A", SDL_SCANCODE_A, {-1, 0}, {}, nullptr},
        {"Left", SDL_SCANCODE_LEFT, {-1, 0}, {}, nullptr},
        {"D", SDL_SCANCODE_D, {1, 0}, {}, nullptr},
        {"Right", SDL_SCANCODE_RIGHT, {1, 0}, {}, nullptr},
        {"Space", SDL_SCANCODE_SPACE, {}, engine::controls::kJump, jumps},
        {"Left Shift", SDL_SCANCODE_LSHIFT, {}, engine::controls::kRun, runs},
        {"Right Shift", SDL_SCANCODE_RSHIFT, {}, engine::controls::kRun, runs},
        {"R", SDL_SCANCODE_R, {}, engine::controls::kReload, reloads},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FpsWorld w;
        w.frames(2);  // on the floor, the gun ready
        // A shot first, so a reload has rounds to add.
        ASSERT_TRUE(w.weapons().fire());
        w.frames(30);
        sdl::SdlInput input(w.world, nullptr);

        input.handle(keyEvent(c.key, true), true);
        w.frames(1);
        EXPECT_EQ(w.body().moveInput(), c.move);
        if (!c.control.empty()) {
            EXPECT_TRUE(w.input().buttonAnyState(c.control));
            EXPECT_TRUE(c.happened(w));
        }

        input.handle(keyEvent(c.key, false), true);
        w.frames(2);
        EXPECT_EQ(w.body().moveInput(), (engine::Vec2{}));
        if (!c.control.empty()) {
            EXPECT_FALSE(w.input().buttonAnyState(c.control));
        }
    }
}

// With the pointer captured the left button fires the gun in hand and the right one zooms.
TEST(SdlInput, CapturedMouseButtonsFireAndZoomThroughTheKit) {
    struct Case {
        const char* name;
        std::uint8_t button;
        bool (*happened)(FpsWorld& w);
    };
    const Case cases[] = {
        {"left", SDL_BUTTON_LEFT, [](FpsWorld& w) { return w.weapons().shotsFired() == 1; }},
        {"right", SDL_BUTTON_RIGHT, [](FpsWorld& w) { return w.events().zoom.active(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FpsWorld w;
        w.frames(2);
        const std::string_view control = sdl::capturedButtonControl(c.button);
        ASSERT_FALSE(control.empty());
        w.world.input().pressControl(control);
        w.frames(1);
        EXPECT_TRUE(c.happened(w));
    }
    EXPECT_TRUE(sdl::capturedButtonControl(SDL_BUTTON_MIDDLE).empty());
}
