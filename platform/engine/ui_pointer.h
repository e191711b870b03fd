// ui_pointer.h: pointers (mouse, fingers) on the interface: press, release, hover, on-screen
// controls. Backends and the runner feed it at the input step; it uses the one hit test.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/lifetime.h"
#include "platform/engine/math.h"
#include "platform/engine/world.h"

namespace engine {

class Button;

// A click fires on release over the same button that was pressed, as on phones. A pointer that
// went down on an on-screen control (InputControl) holds that control until it goes up, so
// several fingers can hold several pads. Call these from the input step (World::atNextInputStep)
// so the layout they see is the frame's.
class UiPointer : public WorldService {
public:
    static constexpr int kMouse = -1;  // the pointer id of the mouse; fingers use their own ids

    explicit UiPointer(World& world) : world_(world) {}

    void down(int id, Vec2 screenPoint);
    void move(int id, Vec2 screenPoint);
    // Fires the click when released over the button it went down on; returns whether it did.
    bool up(int id, Vec2 screenPoint);
    // Down and up at one point (the runner's `tap`). Returns whether a button was clicked.
    bool tap(Vec2 screenPoint);
    // Everything held is let go without clicking (the window lost focus).
    void releaseAll();
    // Enter: clicks the topmost shown, clickable default button. Returns whether one was.
    bool pressDefault();
    // A key: clicks the topmost shown, clickable button with that shortcut that a click at its
    // centre would reach (nothing over it takes the click). Returns whether one was.
    bool pressShortcut(std::string_view key);
    // Clicks `b` if it is shown and clickable and a click at its centre would reach it (nothing
    // over it takes the click): the press of a finger on it, without a pointer. Returns whether
    // it clicked.
    bool press(Button& b);

    // For drawing the looks: the button a pointer holds down, the one the mouse is over.
    bool isPressed(const Button& b) const;
    bool isHovered(const Button& b) const;
    // True while the mouse (not a finger) holds an on-screen control.
    bool mouseDrivesControls() const;

private:
    struct Held {
        Vec2 at;
        WeakRef<Button> button;
        std::string control;
    };
    // Lets go of a staged control unless another pointer still holds it.
    void releaseControl(const std::string& control);

    World& world_;
    std::map<int, Held> held_;
    WeakRef<Button> hovered_;
};

}  // namespace engine
