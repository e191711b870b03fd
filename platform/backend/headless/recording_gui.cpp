// recording_gui.cpp: the recorded draws and the rotation state behind them.
#include "platform/backend/headless/recording_gui.h"

#include <algorithm>
#include <cmath>

namespace headless {

std::optional<engine::Vec2> DrawCommand::pivot() const {
    // The fixed point p of x' = M x + t solves (I - M) p = t; it exists while M turns.
    const engine::GuiMatrix& m = transform;
    float a = 1 - m.a, c = -m.c, b = -m.b, d = 1 - m.d;
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-6f) return std::nullopt;
    return engine::Vec2{(d * m.tx - c * m.ty) / det, (a * m.ty - b * m.tx) / det};
}

void RecordingGui::setScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void RecordingGui::drawTexture(engine::Rect where, const engine::Texture& texture) {
    commands_.push_back({texture.name, texture.width, texture.height, where, tint_, transform_});
}

void RecordingGui::rotateAroundPivot(float degrees, engine::Vec2 pivot) {
    // The new turn applies after everything already in force, as screen-space rotations stack.
    transform_ = transform_.then(engine::GuiMatrix::rotation(degrees, pivot));
}

void RecordingGui::resetState() {
    tint_ = engine::Color::white();
    transform_ = engine::GuiMatrix{};
}

void RecordingGui::beginFrame(std::uint64_t frame) {
    frame_ = frame;
    commands_.clear();
    resetState();
}

std::vector<DrawCommand> RecordingGui::commandsWithTexture(std::string_view name) const {
    std::vector<DrawCommand> out;
    std::copy_if(commands_.begin(), commands_.end(), std::back_inserter(out),
                 [&](const DrawCommand& c) { return c.texture == name; });
    return out;
}

}  // namespace headless
