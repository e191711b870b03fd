// headless_backend.cpp
#include "platform/backend/headless/headless_backend.h"

#include <cmath>

namespace headless {

// Runs a world frame by frame without a window: each frame empties the recording GUI and then
// steps the world by the stored frame time, so that frame's draws stay readable until the next
// begins. The constructor lends the world a pointer to gui_ and the destructor withdraws it, so
// the world must still exist when the backend goes.
HeadlessBackend::HeadlessBackend(engine::World& world, int width, int height) : world_(world), gui_(width, height) {
    setScreenSize(width, height);
    world_.setGui(&gui_);
}

HeadlessBackend::~HeadlessBackend() { world_.setGui(nullptr); }

bool HeadlessBackend::setFrameTime(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return false;
    frameTime_ = seconds;
    return true;
}

void HeadlessBackend::setScreenSize(int width, int height) {
    gui_.setScreenSize(width, height);
    // Read back from the GUI, which raises sizes below one, so both agree.
    world_.setScreenSize(gui_.screenWidth(), gui_.screenHeight());
}

void HeadlessBackend::runFrame() {
    gui_.beginFrame(world_.time().frameCount + 1);
    world_.runFrame(frameTime_);
    // There is no mixer to hand the one-shot clips to; the audio event record keeps them for tests.
    world_.audio().takeOneShots();
}

void HeadlessBackend::runFrames(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) runFrame();
}

bool HeadlessBackend::screenshot(const std::string& path, std::string& error) {
    error = "cannot write " + path + ": a headless run draws nothing";
    return false;
}

}  // namespace headless
