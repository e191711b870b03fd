// headless_backend.h: runs a world without a window or sound, one fixed-length frame at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/frame_driver.h"
#include "platform/engine/recording_gui.h"
#include "platform/engine/world.h"

namespace headless {

// Supports: the frame loop at a fixed frame time, the screen size, the recording GUI.
// Input comes from whoever drives it (tests, the scenario runner) through world.input() and
// world.atNextInputStep; sound stays the engine's record of audio events, and the one-shot
// clips queued for a mixer are dropped after each frame. Does not: draw, so no screenshots.
class HeadlessBackend final : public backend::FrameDriver {
public:
    static constexpr double kDefaultFrameTime = 1.0 / 60.0;
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    explicit HeadlessBackend(engine::World& world, int width = kDefaultWidth, int height = kDefaultHeight);
    // The world may outlive the backend; it must not keep drawing into a GUI that is gone.
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    engine::World& world() override { return world_; }
    engine::RecordingGui& gui() { return gui_; }

    double frameTime() const override { return frameTime_; }
    // Refuses a negative or non-finite frame time and keeps the old one.
    bool setFrameTime(double seconds) override;

    // Sizes below one pixel are raised to one.
    void setScreenSize(int width, int height) override;

    void runFrame() override;
    void runFrames(std::uint64_t count);

    const std::vector<engine::GuiDrawCommand>& guiCommands() const override { return gui_.commands(); }
    bool canScreenshot() const override { return false; }
    bool screenshot(const std::string& path, std::string& error) override;
    bool closeRequested() const override { return false; }

private:
    engine::World& world_;
    engine::RecordingGui gui_;
    double frameTime_ = kDefaultFrameTime;
};

}  // namespace headless
