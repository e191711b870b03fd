// recording_gui.h: an immediate-mode GUI that records what was drawn, where and how.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/gui.h"
#include "platform/engine/math.h"

namespace presentation_test {

class RecordingGui : public engine::Gui {
public:
    struct Drawn {
        std::string texture;
        engine::Rect rect;  // as passed, before the rotation
        engine::Color tint;
        float angle;              // degrees of the rotation in force
        engine::Vec2 seenCentre;  // the rectangle's centre after the rotation: where it shows
    };

    int width = 1920;
    int height = 1080;
    std::vector<Drawn> drawn;
    int tintCalls = 0;

    int screenWidth() const override { return width; }
    int screenHeight() const override { return height; }
    void setColor(engine::Color tint) override {
        ++tintCalls;
        tint_ = tint;
    }
    void drawTexture(engine::Rect where, const engine::Texture& texture) override {
        drawn.push_back({texture.name, where, tint_, matrix_.angle(), matrix_.apply(where.center())});
    }
    void rotateAroundPivot(float degrees, engine::Vec2 pivot) override {
        matrix_ = matrix_.then(engine::GuiMatrix::rotation(degrees, pivot));
    }
    void resetState() override {
        tint_ = engine::Color::white();
        matrix_ = {};
    }
    void clear() {
        drawn.clear();
        tintCalls = 0;
    }
    std::vector<std::string> textures() const {
        std::vector<std::string> out;
        for (const auto& d : drawn) out.push_back(d.texture);
        return out;
    }

private:
    engine::Color tint_ = engine::Color::white();
    engine::GuiMatrix matrix_;
};

}  // namespace presentation_test
