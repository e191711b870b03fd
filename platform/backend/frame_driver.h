// frame_driver.h: what the scenario runner (and anything else that drives frames) needs of a
// backend. Both backends implement it; see README.md in this folder for the whole contract.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/recording_gui.h"
#include "platform/engine/world.h"

namespace backend {

class FrameDriver {
public:
    virtual ~FrameDriver() = default;

    virtual engine::World& world() = 0;

    // The frame time the next frames run with. A scripted run fixes it (repeatable runs); the
    // window otherwise measures real time. Refuses a negative or non-finite value.
    virtual double frameTime() const = 0;
    virtual bool setFrameTime(double seconds) = 0;

    // The screen size the world sees, in pixels (the window's drawable size in a window).
    virtual void setScreenSize(int width, int height) = 0;

    // One whole frame: platform events, the world's frame, drawing and presenting, sound.
    virtual void runFrame() = 0;

    // The immediate-mode GUI calls of the last frame, in order.
    virtual const std::vector<engine::GuiDrawCommand>& guiCommands() const = 0;

    // Whether the frame is drawn, so that a screenshot can be taken.
    virtual bool canScreenshot() const = 0;
    // Writes a PNG of the last frame as drawn. On failure returns false with one line in `error`.
    virtual bool screenshot(const std::string& path, std::string& error) = 0;

    // The pixels of the last frame as drawn inside a screen rectangle (origin top-left, clipped
    // to the screen), RGB rows top-down, for pixel probes. False with one line in `error` when
    // nothing is drawn or the rectangle misses the screen.
    struct Pixels {
        int x = 0, y = 0, width = 0, height = 0;
        std::vector<std::uint8_t> rgb;
    };
    virtual bool readPixels(int x, int y, int width, int height, Pixels& out, std::string& error) {
        (void)x, (void)y, (void)width, (void)height, (void)out;
        error = "this backend draws nothing";
        return false;
    }

    // The player closed the window (or the game asked to quit).
    virtual bool closeRequested() const = 0;
};

}  // namespace backend
