// recording_gui.h: an immediate-mode GUI that draws nothing and remembers every draw of the frame.
// A backend gives it to the world and draws the record afterwards its own way (or not at all);
// the record is also what scripts and tests read back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/gui.h"
#include "platform/engine/math.h"

namespace engine {

// One drawTexture call as the component made it, with the GUI state in force at that moment.
struct GuiDrawCommand {
    std::string texture;
    int textureWidth = 0;
    int textureHeight = 0;
    Rect rect;            // as passed, before the rotation
    Color tint;           // the colour set with setColor
    GuiMatrix transform;  // every rotateAroundPivot since the last reset, composed

    // Clockwise degrees on screen, as the transform turns the rectangle.
    float angle() const { return transform.angle(); }
    // Where the rectangle's centre lands on screen once the rotation is applied.
    Vec2 screenCenter() const { return transform.apply(rect.center()); }
    // The point the drawing turns about; none when the transform does not rotate.
    std::optional<Vec2> pivot() const;
};

// Supports: screen size, tint, textures as named rectangles, rotation about a pivot, state reset.
// Does not: rasterise, clip, or keep more than the current frame (a long scripted run would
// otherwise grow without bound).
class RecordingGui final : public Gui {
public:
    RecordingGui(int width, int height) : width_(width), height_(height) {}

    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void setScreenSize(int width, int height);

    void setColor(Color tint) override { tint_ = tint; }
    void drawTexture(Rect where, const Texture& texture) override;
    void rotateAroundPivot(float degrees, Vec2 pivot) override;
    void resetState() override;

    // The backend starts every frame with an empty record.
    void beginFrame(std::uint64_t frame);
    std::uint64_t frame() const { return frame_; }
    const std::vector<GuiDrawCommand>& commands() const { return commands_; }
    std::vector<GuiDrawCommand> commandsWithTexture(std::string_view name) const;

private:
    int width_;
    int height_;
    Color tint_ = Color::white();
    GuiMatrix transform_;
    std::uint64_t frame_ = 0;
    std::vector<GuiDrawCommand> commands_;
};

}  // namespace engine
