// sdl_input.cpp
#include "platform/backend/sdl/sdl_input.h"

#include <SDL.h>

#include <string>

#include "platform/engine/control_names.h"
#include "platform/engine/ui_layout.h"
#include "platform/engine/ui_pointer.h"

namespace sdl {
namespace {

namespace controls = engine::controls;

// Frames the pointer stays free after Escape, so the panel it opens can take the claim away
// before the pointer would be caught again.
constexpr int kHoldOffFrames = 3;

}  // namespace

// Screen y grows downwards, so y is taken as centre minus finger to make ahead positive. With a
// radius of 110, a drag 55 right and 55 up gives (0.5, 0.5).
engine::Vec2 stickAxes(engine::Vec2 centre, engine::Vec2 at, float radiusPixels) {
    // fingerMove's radius shrinks with the canvas scale; a scale of zero ends here as a stick at
    // rest instead of a division by zero.
    if (radiusPixels <= 0) return {};
    engine::Vec2 v{(at.x - centre.x) / radiusPixels, (centre.y - at.y) / radiusPixels};
    const float l = v.length();
    // Only a drag beyond the radius is shortened, and it keeps its direction: (2, 0) becomes (1,
    // 0), while (0.5, 0.5), about 0.71 long, stays as it is, so small drags give part speed.
    return l > 1 ? v * (1 / l) : v;
}

// Press and release both look the button up here, so the control that goes down is the one that
// comes up. The callers skip an empty result.
std::string_view capturedButtonControl(std::uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return controls::kFire;
        case SDL_BUTTON_RIGHT:
            return controls::kZoom;
        default:
            return {};
    }
}

// Neither is owned. The queued steps hold the world by reference, so it has to outlive them as
// well as this object.
SdlInput::SdlInput(engine::World& world, SDL_Window* window) : world_(world), window_(window) {}

// SDL reports the mouse in window points. In an 800 by 600 window with a 1600 by 1200 drawable,
// the point (100, 50) becomes the pixel (200, 100).
engine::Vec2 SdlInput::toPixels(float x, float y) const {
    int w = 1, h = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    // A window with no width or height keeps a factor of 1, so nothing is divided by zero.
    float sx = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    float sy = h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.0f;
    return {x * sx, y * sy};
}

// Called for a finger going down; motion and lift look in fingers_ themselves, so they cannot
// create an id. A finger already known keeps the id it has.
int SdlInput::fingerPointer(std::int64_t finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    // Finger ids from SDL can be any 64-bit value; pointers get small ones of their own.
    int id = nextFinger_++;
    // Ids run from 0 to 1000000 and then start again. They are never negative, which lets -1 in
    // Touch mean that no finger has the role.
    if (nextFinger_ > 1000000) nextFinger_ = 0;
    fingers_[finger] = id;
    return id;
}

void SdlInput::pointerDown(int id, engine::Vec2 at) {
    engine::World& w = world_;
    // The step runs after this call has returned, so the id and position are captured by value.
    // The pointer state in the input is set at once, outside the step.
    w.atNextInputStep([&w, id, at] { w.service<engine::UiPointer>().down(id, at); });
    w.input().setPointer(at, true);
}

void SdlInput::pointerMove(int id, engine::Vec2 at) {
    engine::World& w = world_;
    w.atNextInputStep([&w, id, at] { w.service<engine::UiPointer>().move(id, at); });
    // A move does not change whether the pointer is held: it stays held if it was, or if the
    // mouse's left button is down.
    w.input().setPointer(at, w.input().pointerHeld() || mouseDown_);
}

void SdlInput::pointerUp(int id, engine::Vec2 at) {
    engine::World& w = world_;
    w.atNextInputStep([&w, id, at] { w.service<engine::UiPointer>().up(id, at); });
    w.input().setPointer(at, false);
}

// A finger's role is chosen by the layout of the frame that reads it: on the interface it is a
// pointer as any other; on nothing, the stick on the left half and the look on the right.
void SdlInput::fingerDown(int id, engine::Vec2 at) {
    engine::World& w = world_;
    std::shared_ptr<Touch> t = touch_;
    // The step captures the shared Touch and not this object, so the roles stay valid even if the
    // SdlInput is gone when the step runs.
    w.atNextInputStep([&w, t, id, at] {
        if (!engine::UiLayout::compute(w).hitTest(at).blocked()) {
            // On a screen 1280 wide, x = 639 belongs to the stick half and x = 640 to the look
            // half.
            const bool left = at.x < static_cast<float>(w.screenWidth()) / 2;
            if (left && t->stickFinger < 0) {
                t->stickFinger = id;
                t->stickCentre = at;
                // The stick's centre is wherever the thumb lands, so centre and thumb start
                // together and the axes start at zero: landing alone moves nobody.
                w.input().setTouchStick({true, at, at});
                w.input().setAxis(controls::kHorizontal, 0);
                w.input().setAxis(controls::kVertical, 0);
                return;
            }
            if (!left && t->lookFinger < 0) {
                t->lookFinger = id;
                t->lookAt = at;
                return;
            }
        }
        // Reached by a finger on the interface, and also by a second finger on a half whose role
        // is already taken.
        w.service<engine::UiPointer>().down(id, at);
    });
    w.input().setPointer(at, true);
}

void SdlInput::fingerMove(int id, engine::Vec2 at) {
    engine::World& w = world_;
    std::shared_ptr<Touch> t = touch_;
    // Roles are compared inside the step because fingerDown's own step assigns them; checked on
    // arrival, a move in the same frame as its press would find no role yet.
    w.atNextInputStep([&w, t, id, at] {
        const float scale = engine::canvasScaleFor(w.screenWidth(), w.screenHeight()).scale;
        if (id == t->stickFinger) {
            // The radius is in reference pixels; at a scale of 2 the thumb has to drag 220 real
            // pixels for full speed.
            const engine::Vec2 axes = stickAxes(t->stickCentre, at, kStickRadius * scale);
            w.input().setAxis(controls::kHorizontal, axes.x);
            w.input().setAxis(controls::kVertical, axes.y);
            w.input().setTouchStick({true, t->stickCentre, at});
        } else if (id == t->lookFinger) {
            // Only the movement since the last step is added to the look, so lookAt has to advance
            // every time or the same drag would be counted again.
            const engine::Vec2 d = at - t->lookAt;
            t->lookAt = at;
            // Dividing by the scale makes the turn equal on every screen: at a scale of 2 it is
            // 0.08 degrees per pixel, so a 100-pixel drag turns 8 degrees. A scale of zero counts
            // as 1.
            const float k = kTouchDegreesPerPixel / (scale > 0 ? scale : 1);
            w.input().addLook({d.x * k, -d.y * k}, engine::LookSource::Touch);
        } else {
            w.service<engine::UiPointer>().move(id, at);
        }
    });
    w.input().setPointer(at, true);
}

void SdlInput::fingerUp(int id, engine::Vec2 at) {
    engine::World& w = world_;
    std::shared_ptr<Touch> t = touch_;
    w.atNextInputStep([&w, t, id, at] {
        // A stick or look finger never went down on the UiPointer, so its lift only gives the role
        // back, ready for the next finger.
        if (id == t->stickFinger) {
            t->stickFinger = -1;
            w.input().setTouchStick({});
            // The axes keep the last drag until written again, so without these zeros the player
            // would walk on after the thumb lifts.
            w.input().setAxis(controls::kHorizontal, 0);
            w.input().setAxis(controls::kVertical, 0);
        } else if (id == t->lookFinger) {
            t->lookFinger = -1;
        } else {
            w.service<engine::UiPointer>().up(id, at);
        }
    });
    w.input().setPointer(at, false);
}

void SdlInput::stageKeyAxes() {
    const engine::Vec2 axes = engine::axesFromHeldKeys(keys_);
    const bool any = keys_.left || keys_.right || keys_.back || keys_.ahead;
    // Only the keys' own changes write the axes, so a thumb on the stick is not undone by them.
    if (!any && !keysMoving_) return;
    // Remembers that the keys wrote the axes. Releasing the last key finds none held but this
    // still true, so zeros are written once; after that the keys leave the axes alone until
    // another movement key goes down.
    keysMoving_ = any;
    world_.input().setAxis(controls::kHorizontal, axes.x);
    world_.input().setAxis(controls::kVertical, axes.y);
}

// Works on scancodes, the physical key positions, so the W A S D block stays in place on other
// keyboard layouts. It serves presses and releases alike.
bool SdlInput::playKey(int scancode, bool down) {
    switch (scancode) {
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_UP:
            keys_.ahead = down;
            break;
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_DOWN:
            keys_.back = down;
            break;
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_LEFT:
            keys_.left = down;
            break;
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_RIGHT:
            keys_.right = down;
            break;
        case SDL_SCANCODE_SPACE:
            down ? world_.input().pressControl(controls::kJump) : world_.input().setControl(controls::kJump, false);
            return true;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            world_.input().setControl(controls::kRun, down);
            return true;
        case SDL_SCANCODE_R:
            down ? world_.input().pressControl(controls::kReload) : world_.input().setControl(controls::kReload, false);
            return true;
        default:
            return false;
    }
    // Only movement keys get here; the others have set their control and returned.
    stageKeyAxes();
    return true;
}

void SdlInput::releaseAll() {
    engine::World& w = world_;
    std::shared_ptr<Touch> t = touch_;
    // The shared Touch is reset in place, so other queued steps that hold it see the roles gone
    // too.
    w.atNextInputStep([&w, t] {
        w.service<engine::UiPointer>().releaseAll();
        *t = Touch{};
        w.input().setTouchStick({});
    });
    // A finger still on the glass becomes unknown: fingerEvent ignores its motion and lift until
    // it goes down again.
    fingers_.clear();
    mouseDown_ = false;
    w.input().setPointer(w.input().pointer(), false);
    keys_ = {};
    keysMoving_ = false;
    w.input().setAxis(controls::kHorizontal, 0);
    w.input().setAxis(controls::kVertical, 0);
    for (std::string_view c : controls::kButtons) w.input().setControl(c, false);
}

void SdlInput::setCaptured(bool on) {
    // updateCapture calls this after each frame. Without this return, every uncaptured frame would
    // let go of fire and zoom and set the mouse mode again.
    if (on == captured_) return;
    captured_ = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    world_.input().setPointerCaptured(on);
    if (on) {
        // The hidden cursor holds nothing of the interface from now on.
        if (mouseDown_) pointerUp(engine::UiPointer::kMouse, world_.input().pointer());
        mouseDown_ = false;
    } else {
        // Fire and zoom may be held by mouse buttons at this moment; they end with the capture
        // instead of staying down while the cursor is free.
        world_.input().setControl(controls::kFire, false);
        world_.input().setControl(controls::kZoom, false);
    }
}

void SdlInput::updateCapture(bool allowed) {
    // Escape sets the count to 3. The next two calls leave 2 and 1 and refuse the capture; the
    // third reaches 0 and may catch the mouse again.
    if (holdOff_ > 0) --holdOff_;
    const bool focused = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    setCaptured(allowed && focused && !onTouch_ && holdOff_ == 0 && world_.input().pointerCaptureWanted());
}

void SdlInput::mouseButtonDown(const SDL_MouseButtonEvent& button) {
    // Only a real mouse press ends touch play; mere motion leaves onTouch_ set, so it does not let
    // the mouse be captured.
    onTouch_ = false;
    world_.input().setDesktopControls(true);
    if (captured_) {
        if (const std::string_view control = capturedButtonControl(button.button); !control.empty())
            world_.input().pressControl(control);
        return;
    }
    if (button.button != SDL_BUTTON_LEFT) return;
    // Marks that the interface saw this press, so that mouseButtonUp passes on the matching
    // release.
    mouseDown_ = true;
    pointerDown(engine::UiPointer::kMouse, toPixels(static_cast<float>(button.x), static_cast<float>(button.y)));
}

void SdlInput::mouseMotion(const SDL_MouseMotionEvent& motion) {
    world_.input().setDesktopControls(true);
    if (captured_) {
        // Relative motion is used because a captured cursor has no useful position. Moving 50
        // pixels right turns 4 degrees; y is negated since it grows downwards.
        world_.input().addLook({static_cast<float>(motion.xrel) * kMouseDegreesPerPixel,
                                -static_cast<float>(motion.yrel) * kMouseDegreesPerPixel},
                               engine::LookSource::Mouse);
        return;
    }
    pointerMove(engine::UiPointer::kMouse, toPixels(static_cast<float>(motion.x), static_cast<float>(motion.y)));
}

void SdlInput::mouseButtonUp(const SDL_MouseButtonEvent& button) {
    // The control is let go whether or not the pointer is still captured, as the capture can end
    // between press and release.
    if (const std::string_view control = capturedButtonControl(button.button); !control.empty())
        world_.input().setControl(control, false);
    // A left press made while captured never set mouseDown_, so its release does not reach the
    // interface as a lift without a press.
    if (button.button != SDL_BUTTON_LEFT || !mouseDown_) return;
    mouseDown_ = false;
    pointerUp(engine::UiPointer::kMouse, toPixels(static_cast<float>(button.x), static_cast<float>(button.y)));
}

void SdlInput::fingerEvent(const SDL_TouchFingerEvent& finger) {
    int pw = 1, ph = 1;
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    // SDL gives finger positions as fractions of the window: x = 0.25 on a drawable 1600 wide is
    // pixel 400.
    const engine::Vec2 at{finger.x * static_cast<float>(pw), finger.y * static_cast<float>(ph)};
    if (finger.type == SDL_FINGERDOWN) {
        // A thumb plays: the mouse is not captured under it, and the pads come back.
        onTouch_ = true;
        world_.input().setDesktopControls(false);
        setCaptured(false);
        fingerDown(fingerPointer(finger.fingerId), at);
    } else if (finger.type == SDL_FINGERMOTION) {
        // A finger whose press was not taken, for instance while the backend had the pointer, is
        // not in the map and its motion is dropped.
        if (auto it = fingers_.find(finger.fingerId); it != fingers_.end()) fingerMove(it->second, at);
    } else if (auto it = fingers_.find(finger.fingerId); it != fingers_.end()) {
        fingerUp(it->second, at);
        // SDL may use the same finger id again later; erasing it gives the next touch a new
        // pointer id.
        fingers_.erase(it);
    }
}

KeyAction SdlInput::keyDown(const SDL_KeyboardEvent& key, bool pointerToGame) {
    const bool fresh = !key.repeat;
    if (fresh && pointerToGame) {
        world_.input().setDesktopControls(true);
        // Play's keys come first, so a key that moves or acts is never tried as a shortcut.
        // Auto-repeats skip this and do not press a control again.
        if (playKey(key.keysym.scancode, true)) return KeyAction::None;
    }
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            // The game hears one back press however long the key is held, but each repeat restarts
            // the hold-off below, so the mouse stays free meanwhile.
            if (fresh && pointerToGame) world_.input().pressBack();
            // The back key always frees the pointer, whatever the game does with it.
            holdOff_ = kHoldOffFrames;
            setCaptured(false);
            return KeyAction::None;
        case SDLK_F11:
            // Without the check for repeats, holding the key would switch the window back and
            // forth.
            return fresh ? KeyAction::ToggleFullscreen : KeyAction::None;
        case SDLK_F1:
            return fresh ? KeyAction::ToggleOverlay : KeyAction::None;
        default:
            if (fresh && pointerToGame) keyToInterface(key);
            return KeyAction::None;
    }
}

void SdlInput::keyToInterface(const SDL_KeyboardEvent& key) {
    engine::World& w = world_;
    if (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) {
        w.atNextInputStep([&w] { w.service<engine::UiPointer>().pressDefault(); });
        return;
    }
    // Any other key may be a button's shortcut (P pauses).
    std::string name = SDL_GetKeyName(key.keysym.sym);
    // The step keeps its own copy of the name, since SDL may reuse the buffer behind
    // SDL_GetKeyName before the step runs.
    w.atNextInputStep([&w, name] { w.service<engine::UiPointer>().pressShortcut(name); });
}

KeyAction SdlInput::handle(const SDL_Event& e, bool pointerToGame) {
    // Touches also arrive as synthetic mouse events (SDL_TOUCH_MOUSEID); the finger events carry them.
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && pointerToGame) mouseButtonDown(e.button);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && pointerToGame) mouseMotion(e.motion);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release always counts, so nothing stays held once the backend takes the pointer.
            if (e.button.which != SDL_TOUCH_MOUSEID) mouseButtonUp(e.button);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // A lift goes through even when the backend has the pointer, so a stick or a held
            // button cannot stay down under a card.
            if (pointerToGame || e.type == SDL_FINGERUP) fingerEvent(e.tfinger);
            break;
        case SDL_KEYUP:
            // Releases are not tied to pointerToGame: a movement key let go while the overlay is
            // up must still stop the player.
            playKey(e.key.keysym.scancode, false);
            break;
        case SDL_KEYDOWN:
            return keyDown(e.key, pointerToGame);
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Once focus is gone, the releases of held keys and buttons may go to another
                // window, so everything is let go here.
                releaseAll();
                setCaptured(false);
            }
            break;
        default:
            break;
    }
    return KeyAction::None;
}

}  // namespace sdl
