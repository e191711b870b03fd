// ui_pointer.cpp: presses, releases and held pads, all through the layout's one hit test.
#include "platform/engine/ui_pointer.h"

#include <cctype>

#include "platform/engine/game_object.h"
#include "platform/engine/input_control.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layout.h"

namespace engine {
namespace {

// The runner's tap is a pointer of its own, so it never disturbs a mouse or finger in flight.
constexpr int kTapPointer = -2;

}  // namespace

void UiPointer::down(int id, Vec2 screenPoint) {
    // A second press without a release (a lost event): let the first go without clicking.
    if (held_.count(id)) {
        Held old = std::move(held_[id]);
        held_.erase(id);
        releaseControl(old.control);
    }
    const UiHit hit = UiLayout::compute(world_).hitTest(screenPoint);
    Held h;
    h.at = screenPoint;
    if (hit.button && hit.button->clickable()) h.button = hit.button;
    if (hit.control && hit.control->isActiveAndEnabled() && !hit.control->control.empty()) {
        h.control = hit.control->control;
        world_.input().setControl(h.control, true);
    }
    if (id == kMouse) hovered_ = hit.button;
    held_[id] = std::move(h);
}

void UiPointer::move(int id, Vec2 screenPoint) {
    if (auto it = held_.find(id); it != held_.end()) it->second.at = screenPoint;
    if (id == kMouse) hovered_ = UiLayout::compute(world_).hitTest(screenPoint).button;
}

bool UiPointer::up(int id, Vec2 screenPoint) {
    auto it = held_.find(id);
    if (it == held_.end()) return false;
    Held h = std::move(it->second);
    held_.erase(it);
    releaseControl(h.control);
    const UiHit hit = UiLayout::compute(world_).hitTest(screenPoint);
    if (id == kMouse) hovered_ = hit.button;
    Button* pressed = h.button.get();
    // Still the same button under the pointer, and still clickable now (a panel may have
    // switched it off while the finger was down).
    return pressed && hit.button == pressed && pressed->clickable() && pressed->click();
}

bool UiPointer::tap(Vec2 screenPoint) {
    down(kTapPointer, screenPoint);
    return up(kTapPointer, screenPoint);
}

void UiPointer::releaseAll() {
    auto held = std::move(held_);
    held_.clear();
    for (auto& [id, h] : held) releaseControl(h.control);
    hovered_.reset();
}

bool UiPointer::pressDefault() {
    const UiLayout layout = UiLayout::compute(world_);
    const auto& nodes = layout.nodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        for (Button* b : it->object->getComponents<Button>())
            if (b->isDefault && b->clickable()) return b->click();
    }
    return false;
}

namespace {

bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A panel over the button takes a click at its centre, and so its key.
bool reachable(const UiLayout& layout, const Rect& r, const Button& b) {
    return b.clickable() && layout.hitTest({r.x + r.width / 2, r.y + r.height / 2}).button == &b;
}

}  // namespace

bool UiPointer::pressShortcut(std::string_view key) {
    if (key.empty()) return false;
    const UiLayout layout = UiLayout::compute(world_);
    const auto& nodes = layout.nodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        for (Button* b : it->object->getComponents<Button>())
            if (sameKey(b->shortcut, key) && reachable(layout, it->rect, *b)) return b->click();
    return false;
}

bool UiPointer::press(Button& b) {
    const UiLayout layout = UiLayout::compute(world_);
    for (const auto& node : layout.nodes())
        if (node.object == &b.gameObject()) return reachable(layout, node.rect, b) && b.click();
    return false;
}

bool UiPointer::isPressed(const Button& b) const {
    for (const auto& [id, h] : held_)
        if (h.button.get() == &b) return true;
    return false;
}

bool UiPointer::isHovered(const Button& b) const { return hovered_.get() == &b; }

bool UiPointer::mouseDrivesControls() const {
    auto it = held_.find(kMouse);
    return it != held_.end() && !it->second.control.empty();
}

void UiPointer::releaseControl(const std::string& control) {
    if (control.empty()) return;
    // One pad held by two fingers stays held until the last lets go.
    for (const auto& [id, h] : held_)
        if (h.control == control) return;
    world_.input().setControl(control, false);
}

}  // namespace engine
