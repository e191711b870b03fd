// headless_backend.cpp
#include "platform/backend/headless/headless_backend.h"

#include <cmath>

namespace headless {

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
    world_.setScreenSize(gui_.screenWidth(), gui_.screenHeight());
}

void HeadlessBackend::runFrame() {
    gui_.beginFrame(world_.time().frameCount + 1);
    world_.runFrame(frameTime_);
}

void HeadlessBackend::runFrames(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) runFrame();
}

}  // namespace headless
