// input.h: what the player did this frame: back key, pointer, on-screen controls, axes, look.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace engine {

// Which kind of pointer turned the view: the aim is helped for thumbs, never for a mouse.
enum class LookSource { Mouse, Touch };

// The movement axes from held direction keys (W A S D or arrows): each axis is -1, 0 or 1, and
// two opposite keys held together cancel, as they do in every desktop shooter.
struct HeldKeys {
    bool left = false, right = false, back = false, ahead = false;
};
Vec2 axesFromHeldKeys(HeldKeys keys);

// The floating movement stick: where the thumb landed and where it is now, in screen pixels.
struct TouchStick {
    bool held = false;
    Vec2 centre{};
    Vec2 knob{};
};

// Backends and scripts stage input between frames; the engine latches it at the start of
// each frame, so every component sees the same state for the whole frame.
class Input {
public:
    // Staging (backend, runner, tests).
    void pressBack() { backStaged_ = true; }
    void setControl(std::string_view control, bool held) { controls_[std::string(control)].staged = held; }
    // Held now, and seen held by at least the next frame even if let go before it: a quick
    // click or key tap between two slow frames still counts.
    void pressControl(std::string_view control) {
        Control& c = controls_[std::string(control)];
        c.staged = c.pulse = true;
    }
    void setAxis(std::string_view axisName, float value) { axes_[std::string(axisName)] = value; }
    void addLook(Vec2 delta, LookSource source = LookSource::Mouse) {
        lookStaged_ = lookStaged_ + delta;
        lookSourceStaged_ = source;
    }
    void setTouchStick(const TouchStick& stick) { stickStaged_ = stick; }
    // Whatever plays with a captured mouse (the player's input handler) claims the pointer in
    // every frame it wants it; the claims of a frame become pointerCaptureWanted() at the next
    // latch, so the claim lapses by itself once nothing makes it (a panel disabled the handler,
    // the scene went, the world is paused).
    void claimPointerCapture() { captureClaimed_ = true; }
    // Whatever shows something the mouse must reach (an intro's skip, a briefing, a card) holds
    // the pointer free in every frame it is shown; that outweighs the claims of the same frame.
    void holdPointerFree() { freeHeld_ = true; }
    // Which controls are in the player's hands: a desktop's mouse and keyboard, or a touch
    // screen (the default, as on a phone). The backend says so from the last device that
    // played; scenes show the on-screen pads or the key hints to match.
    void setDesktopControls(bool on) { desktopControls_ = on; }
    // The backend says whether it holds the mouse captured now (for scripts and checks).
    void setPointerCaptured(bool captured) { captured_ = captured; }
    void setPointer(Vec2 position, bool held) {
        pointer_ = position;
        pointerStaged_ = held;
    }

    // Queries for this frame.
    bool backPressed() const { return back_; }
    bool controlHeld(std::string_view control) const;
    bool controlPressed(std::string_view control) const;   // went down this frame
    bool controlReleased(std::string_view control) const;  // went up this frame
    float axis(std::string_view axisName) const;
    Vec2 look() const { return look_; }  // degrees to turn this frame
    LookSource lookSource() const { return lookSource_; }
    const TouchStick& touchStick() const { return stick_; }
    bool pointerCaptureWanted() const { return captureWanted_; }
    bool pointerCaptured() const { return captured_; }
    bool desktopControls() const { return desktopControls_; }
    Vec2 pointer() const { return pointer_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerPressed() const { return pointerHeld_ && !pointerLast_; }

    // The engine's input step.
    void latch();

private:
    struct Control {
        bool staged = false, held = false, last = false, pulse = false;
    };
    std::map<std::string, Control, std::less<>> controls_;
    std::map<std::string, float, std::less<>> axes_;
    bool backStaged_ = false, back_ = false;
    Vec2 lookStaged_{}, look_{};
    LookSource lookSourceStaged_ = LookSource::Mouse, lookSource_ = LookSource::Mouse;
    TouchStick stickStaged_{}, stick_{};
    bool captureClaimed_ = false, captureWanted_ = false, captured_ = false, freeHeld_ = false;
    bool desktopControls_ = false;
    Vec2 pointer_{};
    bool pointerStaged_ = false, pointerHeld_ = false, pointerLast_ = false;
};

}  // namespace engine
