// graphics_settings_control.cpp
#include "scenes/graphics_settings_control.h"

#include <algorithm>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/engine/palette.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"
#include "scenes/graphics_setting.h"
#include "scenes/scene_kit.h"

namespace scenes {

namespace palette = engine::palette;
using engine::GraphicsQuality;

// Lets the player change the graphics setting from a screen and tells them when it has been
// lowered during play. The setting itself lives in the GraphicsSetting service: presses go to it
// through choose, and the control reads current() back every frame, so its caption and buttons
// also follow changes made elsewhere. The notice component likewise polls the service's text and
// shows or hides a pill. The two builder functions at the end create the objects and hand the
// components their references.
void GraphicsSettingsControl::CycleGraphics() {
    // The modulo wraps the highest level back to the lowest: with three levels, 0 goes to 1, 1 to
    // 2 and 2 to 0.
    const int next = (static_cast<int>(GraphicsSetting::of(world()).current()) + 1) % engine::kGraphicsQualityCount;
    ChooseGraphics(next);
}

void GraphicsSettingsControl::ChooseGraphics(int level) {
    GraphicsSetting::of(world()).choose(engine::clampedGraphicsQuality(level));
    show();
}

void GraphicsSettingsControl::show() {
    const GraphicsQuality quality = GraphicsSetting::of(world()).current();
    // Called every frame, so it stops here unless the setting changed. A caption or button
    // attached after the first pass therefore keeps its old look until the next change.
    if (shown_ == quality) return;
    shown_ = quality;
    if (auto* caption = cycleCaption.get()) caption->text = "GRAPHICS: " + graphicsCaption(quality);
    for (int level = 0; level < engine::kGraphicsQualityCount; ++level) {
        engine::Button* b = levelButtons[static_cast<std::size_t>(level)].get();
        if (!b) continue;
        // The one in force is lit as a switch that is on, so it does not read as the card's main
        // action; the others stay quiet on the card.
        const bool on = level == static_cast<int>(quality);
        engine::GameObject& o = b->gameObject();
        if (auto* image = o.getComponent<engine::Image>()) image->color = on ? palette::kSuccess : palette::kSlateLine;
        if (auto* text = o.getComponent<engine::Text>()) text->color = on ? palette::kTextOnAccent : palette::kText;
    }
}

void GraphicsSettingsControl::onStart() { show(); }
void GraphicsSettingsControl::onUpdate() { show(); }

void GraphicsSettingsControl::listOperations(engine::Operations& ops) {
    // Buttons reach these methods by name, so the strings must match those given to button(), as
    // "ChooseGraphics" is in graphicsRow.
    ops.add("CycleGraphics", &GraphicsSettingsControl::CycleGraphics);
    ops.addInt("ChooseGraphics", &GraphicsSettingsControl::ChooseGraphics);
}

// Points a clone at its own caption and buttons; otherwise it would repaint those of the original.
void GraphicsSettingsControl::remapReferences(const engine::CloneMap& map) {
    cycleCaption = map.map(cycleCaption);
    for (auto& b : levelButtons) b = map.map(b);
}

void GraphicsNotice::onUpdate() {
    const std::string& text = GraphicsSetting::of(world()).notice();
    engine::GameObject* o = notice.get();
    if (!o) return;
    // An empty notice leaves the old words in place, as the pill is hidden in the same pass.
    if (auto* l = line.get(); l && !text.empty()) l->text = text;
    // Over play only: a card opened meanwhile (the pause card, the exit prompt) is not covered.
    const bool shown = !text.empty() && world().time().timeScale() == 1.0;
    if (shown != o->activeSelf()) shown ? o->show() : o->hide();
}

void GraphicsNotice::remapReferences(const engine::CloneMap& map) {
    notice = map.map(notice);
    line = map.map(line);
}

GraphicsSettingsControl& graphicsRow(engine::Scene& scene, engine::GameObject& holder, engine::GameObject& card,
                                     engine::Vec2 pos, float width) {
    using namespace kit;
    auto& control = holder.addComponent<GraphicsSettingsControl>();
    constexpr float kCaptionWidth = 220, kGap = 16;
    const float left = pos.x - width / 2;
    kit::LabelStyle caption = titleStyle({kCaptionWidth, 60});
    caption.align = engine::TextAlign::MiddleLeft;
    label(scene, "graphicsCaption", &card, "GRAPHICS", {left + kCaptionWidth / 2, pos.y}, 40, caption);
    const float buttonsLeft = left + kCaptionWidth + kGap;
    // Two gaps are taken off because three buttons have two between them; another level would
    // overrun the row. A width of 1000 gives (1000 - 220 - 16 - 32) / 3 = 244 each.
    const float each = (width - kCaptionWidth - kGap - 2 * kGap) / engine::kGraphicsQualityCount;
    for (int level = 0; level < engine::kGraphicsQualityCount; ++level) {
        const auto quality = static_cast<GraphicsQuality>(level);
        // Positions are centres, hence the half widths: with pos.x 0 and width 1000 the buttons
        // sit at -142, 118 and 378, the last ending at 500.
        const float x = buttonsLeft + each / 2 + static_cast<float>(level) * (each + kGap);
        engine::Button& b = button(scene, "graphicsButton[" + std::to_string(level) + "]", &card, control,
                                   "ChooseGraphics", level, graphicsCaption(quality), {x, pos.y}, {each, kThumb});
        setLook(b, Look::Quiet);
        b.gameObject().getComponent<engine::Text>()->fontSize = 40;
        control.levelButtons[static_cast<std::size_t>(level)] = &b;
    }
    return control;
}

void graphicsNotice(engine::Scene& scene, engine::GameObject& overlay) {
    using namespace kit;
    constexpr engine::Vec2 kSize{980, 72};
    engine::GameObject& notice = uiObject(scene, "graphicsNotice", &overlay, {}, kSize);
    pin(notice, {0.5f, 1}, {0, 190});
    engine::Color fill = palette::kSlateRaised;
    fill.a = 0.92f;
    engine::Image& pillCard = card(scene, "graphicsNoticePill", &notice, {}, kSize, fill, kSize.y / 2);
    engine::Text& text = label(scene, "graphicsNoticeLine", &pillCard.gameObject(), "", {}, kSmallestFont,
                               sentenceStyle({kSize.x - 60, kSize.y - 16}));
    notice.hide();
    // The watcher sits on the overlay rather than on the notice, so hiding the notice does not
    // hide the object that must show it again.
    auto& watcher = overlay.addComponent<GraphicsNotice>();
    watcher.notice = &notice;
    watcher.line = &text;
}

}  // namespace scenes
