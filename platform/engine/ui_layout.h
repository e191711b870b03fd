// ui_layout.h: the one rule that places interface objects on screen and answers hit tests, so
// what is drawn is what is clicked. No drawing here: backends and the runner read the result.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class Button;
class GameObject;
class InputControl;
class World;

// The scenes are laid out on a 1920 x 1080 reference canvas.
inline constexpr float kReferenceWidth = 1920.0f;
inline constexpr float kReferenceHeight = 1080.0f;

// The canvas scaler: the whole reference canvas stays on screen (scale = the smaller of
// width / 1920 and height / 1080); the canvas itself is the whole screen in reference units,
// so it is wider (or taller) than 1920 x 1080 when the aspect differs, and edge anchors reach
// the real edges.
struct CanvasScale {
    float scale = 1;                               // screen pixels per reference pixel
    Vec2 size{kReferenceWidth, kReferenceHeight};  // the canvas in reference pixels
};
CanvasScale canvasScaleFor(int screenWidth, int screenHeight);

// One shown interface object as laid out this instant.
struct UiNode {
    GameObject* object = nullptr;
    Rect rect;         // screen pixels, origin top-left, Y down
    Vec2 scale{1, 1};  // screen pixels per reference pixel along X and Y, local scales included
    int depth = 0;     // 0 for a root of the interface
};

// What a click at a point lands on: the topmost object that takes clicks. `button` is the
// button that object belongs to (its own, else its nearest ancestor's); it may be missing
// (an image that only blocks) and may not be clickable now.
struct UiHit {
    GameObject* object = nullptr;
    Button* button = nullptr;
    InputControl* control = nullptr;
    bool blocked() const { return object != nullptr; }
};

// Every shown interface object of the world: the kept objects' first, then the active scene's,
// each tree in pre-order (parents before children, children in order), so later nodes draw on
// top. Hidden objects and everything under them, and templates, are left out. An interface
// object whose parent has no rectangle is a root: its parent rectangle is the whole canvas.
// A local scale scales the object's rectangle and its subtree about its pivot.
class UiLayout {
public:
    static UiLayout compute(World& world);
    static UiLayout compute(World& world, int screenWidth, int screenHeight);

    const CanvasScale& canvas() const { return canvas_; }
    const std::vector<UiNode>& nodes() const { return nodes_; }
    const UiNode* find(const GameObject& object) const;

    // Topmost first. An object takes clicks if it holds a button or an on-screen control, or an
    // enabled graphic whose raycastTarget is set.
    UiHit hitTest(Vec2 screenPoint) const;

    // True when a plain opaque image covers the whole screen: the 3D world under the interface
    // cannot be seen, so it need not be drawn (a menu's solid backdrop over its scene).
    bool hidesWorld() const;

private:
    CanvasScale canvas_;
    std::vector<UiNode> nodes_;
};

// The screen rectangle of one object, or nothing when it is hidden or not an interface object.
std::optional<Rect> screenRectOf(World& world, const GameObject& object);
// The size of the object's rectangle as laid out, in reference pixels before local scales (a
// stretched rectangle's real size, which its `size` field does not hold), shown or not.
std::optional<Vec2> layoutSizeOf(World& world, const GameObject& object);

}  // namespace engine
