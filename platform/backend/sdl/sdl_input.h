// sdl_input.h: SDL's mouse, touch and key events, staged for the world's next input step.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/engine/world.h"

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;
struct SDL_TouchFingerEvent;
struct SDL_Window;

namespace sdl {

// What the backend itself does with a key (everything else goes to the game).
enum class KeyAction { None, ToggleFullscreen, ToggleOverlay };

// Degrees the view turns per pixel of mouse motion (before the player's sensitivity).
inline constexpr float kMouseDegreesPerPixel = 0.08f;
// Degrees per reference pixel a thumb drags on the look half, the same on every screen.
inline constexpr float kTouchDegreesPerPixel = 0.16f;
// How far (reference pixels) the thumb drags from the stick's centre for full speed.
inline constexpr float kStickRadius = 110.0f;

// The movement axes of a floating stick: the drag from its centre over its radius, up the
// screen being ahead; never longer than 1.
engine::Vec2 stickAxes(engine::Vec2 centre, engine::Vec2 at, float radiusPixels);

// The play control an SDL mouse button is while the pointer is captured: the left fires, the
// right zooms; empty for any other button.
std::string_view capturedButtonControl(std::uint8_t button);

// Mouse and fingers go through engine::UiPointer (the one hit test); Escape and the Android
// back key are the back key; Enter presses a panel's default button. Pointer events are queued
// with World::atNextInputStep so they land on the layout of the frame that reads them.
//
// Play on desktop: W A S D (or the arrows) set the movement axes, Space jumps, Shift runs, R
// reloads; while the pointer is captured (see updateCapture) the mouse looks in relative mode,
// its left button fires and its right button zooms, and no click reaches the interface.
// Any other key presses the button whose shortcut it is (engine::Button::shortcut), so P opens
// the pause menu while the mouse looks. A mouse or a key that plays switches the scenes to the
// desktop's key hints (engine::Input::desktopControls); a finger switches them back to the pads.
// Play on touch: a finger that lands on nothing of the interface is the floating movement stick
// on the left half of the screen, and looks on the right half; the pads are held through
// UiPointer as before. Several fingers at once each keep their role until they lift.
class SdlInput {
public:
    SdlInput(engine::World& world, SDL_Window* window);
    // The window was made again (a new size on a driver that cannot resize).
    void setWindow(SDL_Window* window) { window_ = window; }

    // `pointerToGame` is false while something of the backend's own (an advert card, the
    // overlay) has the pointer.
    KeyAction handle(const SDL_Event& e, bool pointerToGame);
    // Lets go of every pointer, key and control without clicking (focus lost, a card opened).
    void releaseAll();
    // After each frame: captures the mouse when the game claims it (engine::Input), the window
    // has the keyboard focus, `allowed` (no card, no overlay) and the player is not on touch;
    // lets it go otherwise.
    void updateCapture(bool allowed);
    bool captured() const { return captured_; }
    // Window points to drawable pixels (high-DPI windows have more pixels than points).
    engine::Vec2 toPixels(float x, float y) const;

private:
    // Roles of fingers that landed on nothing of the interface; shared with the queued steps.
    struct Touch {
        int stickFinger = -1, lookFinger = -1;
        engine::Vec2 stickCentre{}, lookAt{};
    };

    // The steps of handle, one kind of event each.
    void mouseButtonDown(const SDL_MouseButtonEvent& button);
    void mouseMotion(const SDL_MouseMotionEvent& motion);
    void mouseButtonUp(const SDL_MouseButtonEvent& button);
    void fingerEvent(const SDL_TouchFingerEvent& finger);
    KeyAction keyDown(const SDL_KeyboardEvent& key, bool pointerToGame);
    // Enter presses a panel's default button; any other key a button's shortcut.
    void keyToInterface(const SDL_KeyboardEvent& key);

    int fingerPointer(std::int64_t finger);
    void pointerDown(int id, engine::Vec2 at);
    void pointerMove(int id, engine::Vec2 at);
    void pointerUp(int id, engine::Vec2 at);
    void fingerDown(int id, engine::Vec2 at);
    void fingerMove(int id, engine::Vec2 at);
    void fingerUp(int id, engine::Vec2 at);
    // Returns whether the key is one of play's; sets its control or axis.
    bool playKey(int scancode, bool down);
    void stageKeyAxes();
    void setCaptured(bool on);

    engine::World& world_;
    SDL_Window* window_;
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> pointer id
    int nextFinger_ = 0;
    bool mouseDown_ = false;
    engine::HeldKeys keys_{};
    bool keysMoving_ = false;  // the keys set the axes last (a key is or was held)
    bool captured_ = false;
    bool onTouch_ = false;  // a finger was the last to play; the mouse is left free
    int holdOff_ = 0;       // frames to wait before capturing again after Escape
    std::shared_ptr<Touch> touch_ = std::make_shared<Touch>();
};

}  // namespace sdl
