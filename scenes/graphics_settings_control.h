// graphics_settings_control.h: the graphics setting on screen: a button that steps through the
// three settings (the main menu), a row of three with the one in force lit (the pause card), and
// the mission's one-line notice when the game has stepped the setting down.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/graphics_quality.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/math.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace scenes {

// Sits on an always-shown object; its buttons call its operations. It shows the setting in force
// every frame, so a step down or a script's `set` is seen at once.
class GraphicsSettingsControl : public engine::Behaviour<GraphicsSettingsControl> {
public:
    static constexpr std::string_view kClassName = "GraphicsSettingsControl";

    // "GRAPHICS: HIGH" on the button that steps low, medium, high and round again.
    engine::WeakRef<engine::Text> cycleCaption;
    // Low, medium and high, each a button of its own.
    std::array<engine::WeakRef<engine::Button>, engine::kGraphicsQualityCount> levelButtons;

    void CycleGraphics();
    // 0 low, 1 medium, 2 high; any other number is clamped.
    void ChooseGraphics(int level);

    void onStart() override;
    void onUpdate() override;
    void listOperations(engine::Operations& ops) override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void show();
    std::optional<engine::GraphicsQuality> shown_;
};

// Shows the graphics setting's step-down notice while it lasts.
class GraphicsNotice : public engine::Behaviour<GraphicsNotice> {
public:
    static constexpr std::string_view kClassName = "GraphicsNotice";

    engine::WeakRef<engine::GameObject> notice;
    engine::WeakRef<engine::Text> line;

    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;
};

// The pause card's row: "GRAPHICS" at the left end of `width`, the three buttons filling the rest,
// centred at `pos` on `card`; the control goes on `holder`.
GraphicsSettingsControl& graphicsRow(engine::Scene& scene, engine::GameObject& holder, engine::GameObject& card,
                                     engine::Vec2 pos, float width);
// The mission's notice, hidden, over the top middle of `overlay`; its watcher goes on `overlay`.
void graphicsNotice(engine::Scene& scene, engine::GameObject& overlay);

}  // namespace scenes
