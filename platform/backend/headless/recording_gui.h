// recording_gui.h: an immediate-mode GUI that draws nothing and remembers every draw of the frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/gui.h"
#include "platform/engine/math.h"

namespace headless {

// One drawTexture call as the component made it, with the GUI state in force at that moment.
struct DrawCommand {
    std::string texture;
    int textureWidth = 0;
    int textureHeight = 0;
    engine::Rect rect;            // as passed, before the rotation
    engine::Color tint;           // the colour set with setColor
    engine::GuiMatrix transform;  // every rotateAroundPivot since the last reset, composed

    // Clockwise degrees on screen, as the transform turns the rectangle.
    float angle() const { return transform.angle(); }
    // Where the rectangle's centre lands on screen once the rotation is applied.
    engine::Vec2 screenCenter() const { return transform.apply(rect.center()); }
    // The point the drawing turns about; none when the transform does not rotate.
    std::optional<engine::Vec2> pivot() const;
};

// Supports: screen size, tint, textures as named rectangles, rotation about a pivot, state reset.
// Does not: rasterise, clip, or keep more than the current frame (a long scripted run would
// otherwise grow without bound).
class RecordingGui final : public engine::Gui {
public:
    RecordingGui(int width, int height) : width_(width), height_(height) {}

    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void setScreenSize(int width, int height);

    void setColor(engine::Color tint) override { tint_ = tint; }
    void drawTexture(engine::Rect where, const engine::Texture& texture) override;
    void rotateAroundPivot(float degrees, engine::Vec2 pivot) override;
    void resetState() override;

    // The backend starts every frame with an empty record.
    void beginFrame(std::uint64_t frame);
    std::uint64_t frame() const { return frame_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::vector<DrawCommand> commandsWithTexture(std::string_view name) const;

private:
    int width_;
    int height_;
    engine::Color tint_ = engine::Color::white();
    engine::GuiMatrix transform_;
    std::uint64_t frame_ = 0;
    std::vector<DrawCommand> commands_;
};

}  // namespace headless
