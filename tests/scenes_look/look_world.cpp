// look_world.cpp
#include "tests/scenes_look/look_world.h"

#include <stdexcept>

#include "platform/engine/ui_layout.h"
#include "scenes/scene_builders.h"
#include "tests/support/world_steps.h"

namespace engine {
// Sets up a world with the game's scenes registered and its errors collected, then lets tests open
// a scene, step it and measure objects on screen. Stepping and lookup by name go through
// test_support; rectangles and scale come from the engine's own layout functions. The printer here
// lets a failed check show the rectangle.
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.x << ", " << r.y << " " << r.width << " x " << r.height << ")";
}
}  // namespace engine

namespace look_test {

const std::vector<ScreenSize>& screenSizes() {
    // The names end up in test names, so they use only letters, digits and underscores.
    static const std::vector<ScreenSize> sizes = {
        {1280, 720, "laptop_1280x720"},
        {1920, 1080, "full_hd_1920x1080"},
        {2340, 1080, "phone_2340x1080"},
        {1024, 768, "tablet_1024x768"},
    };
    return sizes;
}

LookWorld::LookWorld() {
    // The sink holds this, so a LookWorld must stay where it was built.
    world.errorSink = [this](const std::string& line) { errors.push_back(line); };
    scenes::registerGameScenes(world);
}

void LookWorld::open(std::string_view scene) {
    if (!world.loadSceneNow(scene)) throw std::runtime_error("no scene " + std::string(scene));
    frames(2);
}

void LookWorld::frames(int count) { test_support::runFrames(world, count); }

engine::GameObject& LookWorld::object(std::string_view name) { return test_support::onlyObject(world, name); }

std::optional<engine::Rect> LookWorld::rect(std::string_view name) { return engine::screenRectOf(world, object(name)); }

float LookWorld::scale() { return engine::canvasScaleFor(world.screenWidth(), world.screenHeight()).scale; }

std::vector<std::string> indexed(std::string_view name, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(std::string(name) + "[" + std::to_string(i) + "]");
    return out;
}

}  // namespace look_test
