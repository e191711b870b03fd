// recording_gui.cpp: the recorded draws and the rotation state behind them.
#include "platform/engine/recording_gui.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

std::optional<Vec2> GuiDrawCommand::pivot() const {
    // The fixed point p of x' = M x + t solves (I - M) p = t; it exists while M turns.
    const GuiMatrix& m = transform;
    float a = 1 - m.a, c = -m.c, b = -m.b, d = 1 - m.d;
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-6f) return std::nullopt;
    return Vec2{(d * m.tx - c * m.ty) / det, (a * m.ty - b * m.tx) / det};
}

void RecordingGui::setScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void RecordingGui::drawTexture(Rect where, const Texture& texture) {
    commands_.push_back({texture.name, texture.width, texture.height, where, tint_, transform_});
}

void RecordingGui::rotateAroundPivot(float degrees, Vec2 pivot) {
    // The new turn applies after everything already in force, as screen-space rotations stack.
    transform_ = transform_.then(GuiMatrix::rotation(degrees, pivot));
}

void RecordingGui::resetState() {
    tint_ = Color::white();
    transform_ = GuiMatrix{};
}

void RecordingGui::beginFrame(std::uint64_t frame) {
    frame_ = frame;
    commands_.clear();
    resetState();
}

std::vector<GuiDrawCommand> RecordingGui::commandsWithTexture(std::string_view name) const {
    std::vector<GuiDrawCommand> out;
    std::copy_if(commands_.begin(), commands_.end(), std::back_inserter(out),
                 [&](const GuiDrawCommand& c) { return c.texture == name; });
    return out;
}

}  // namespace engine
