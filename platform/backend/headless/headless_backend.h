// headless_backend.h: runs a world without a window or sound, one fixed-length frame at a time.
#pragma once

#include <cstdint>

#include "platform/backend/headless/recording_gui.h"
#include "platform/engine/world.h"

namespace headless {

// Supports: the frame loop at a fixed frame time, the screen size, the recording GUI.
// Input comes from whoever drives it (tests, the scenario runner) through world.input() and
// world.atNextInputStep; sound stays the engine's record of audio events.
class HeadlessBackend {
public:
    static constexpr double kDefaultFrameTime = 1.0 / 60.0;
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    explicit HeadlessBackend(engine::World& world, int width = kDefaultWidth, int height = kDefaultHeight);
    // The world may outlive the backend; it must not keep drawing into a GUI that is gone.
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    engine::World& world() { return world_; }
    RecordingGui& gui() { return gui_; }

    double frameTime() const { return frameTime_; }
    // Refuses a negative or non-finite frame time and keeps the old one.
    bool setFrameTime(double seconds);

    // Sizes below one pixel are raised to one.
    void setScreenSize(int width, int height);

    void runFrame();
    void runFrames(std::uint64_t count);

private:
    engine::World& world_;
    RecordingGui gui_;
    double frameTime_ = kDefaultFrameTime;
};

}  // namespace headless
