// look_world.h: a world with the game's scenes, opened at one screen size, and the rectangles
// the layout rule gives its objects there.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/world.h"

namespace engine {
// So failures name the rectangles they found.
std::ostream& operator<<(std::ostream& os, const Rect& r);
}  // namespace engine

namespace look_test {

// The four screens every menu must read well on: a 16:9 laptop, full HD, a 19.5:9 phone and a
// 4:3 tablet.
struct ScreenSize {
    int width;
    int height;
    std::string name;
};
const std::vector<ScreenSize>& screenSizes();
inline void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.name; }

class LookWorld {
public:
    LookWorld();

    engine::World world;
    std::vector<std::string> errors;

    // Loads the scene and runs its first frames, so the controllers have set the views up.
    void open(std::string_view scene);
    void frames(int count);
    // The one object of that name; fails the test (and throws) when there is none or several.
    engine::GameObject& object(std::string_view name);
    // Its screen rectangle at the world's screen size, or nothing when it is not on view.
    std::optional<engine::Rect> rect(std::string_view name);
    // Screen pixels per reference pixel at the world's screen size.
    float scale();
};

// A view of a screen: the scene, and what a player does to reach the state looked at.
struct View {
    std::string name;
    std::string scene;
    std::function<void(LookWorld&)> reach;
};

// "name[0]" .. "name[count - 1]".
std::vector<std::string> indexed(std::string_view name, int count);

// Rectangles that share more than an edge (half a pixel of slack).
inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kTouch = 0.5f;  // edges that touch are not an overlap
    return a.x + kTouch < b.x + b.width && b.x + kTouch < a.x + a.width && a.y + kTouch < b.y + b.height &&
           b.y + kTouch < a.y + a.height;
}

// `inner` lies within `outer`, to half a pixel.
inline bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x + kSlack >= outer.x && inner.y + kSlack >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

}  // namespace look_test
