// ui.cpp: interface models.
#include "platform/engine/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui_layout.h"
#include "platform/engine/world.h"

namespace engine {

// Builds the quads that graphics draw, runs button bindings, and keeps image fills and slider
// values in range. A mesh starts from the laid-out rectangle, then the object's enabled effects
// rewrite the same vertices in turn. Both slider bound setters finish in setValue, so the stored
// value is clamped again whenever a bound moves.
const std::vector<UIVertex>& Graphic::rebuildMesh() {
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    if (const RectTransform* r = gameObject().rect()) {
        // The laid-out size: a stretched rectangle's `size` is only what is added to its span.
        size = layoutSizeOf(world(), gameObject()).value_or(r->size);
        pivot = r->pivot;
    }
    // Corners are measured from the pivot: a width of 200 with pivot 0.25 runs from -50 to 150.
    float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
    float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
    auto c = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    Color32 tint{c(color.r), c(color.g), c(color.b), c(color.a)};
    // bottom-left, top-left, top-right, bottom-right
    mesh_ = {{{x0, y0, 0}, tint}, {{x0, y1, 0}, tint}, {{x1, y1, 0}, tint}, {{x1, y0, 0}, tint}};
    VertexHelper vh(mesh_);
    for (auto* effect : gameObject().getComponents<MeshEffect>())
        if (effect->isActiveAndEnabled()) effect->modifyMesh(vh);
    return mesh_;
}

void Image::setFillAmount(float v) {
    // NaN would pass through std::clamp unchanged, since its comparisons are all false.
    if (std::isnan(v)) v = 0;
    fill_ = std::clamp(v, 0.0f, 1.0f);
}

bool Button::boundTo(std::string_view operation, std::optional<int> arg) const {
    return std::any_of(onClick.begin(), onClick.end(),
                       [&](const Binding& b) { return b.operation == operation && b.arg == arg; });
}

bool Button::click() {
    if (!clickable()) return false;
    AudioSystem& audio = world().audio();
    // Taken before the loop because soundPress needs the count from before the bindings ran.
    const std::size_t eventsBefore = audio.events().size();
    auto bindings = onClick;  // an operation may rebind the button
    for (const auto& b : bindings) {
        Component* target = b.target.get();
        // A withheld controller has said so once, when its scene went live.
        if (!target || target->withheld()) continue;
        // An unknown operation is reported, but later bindings still run and the click returns
        // true.
        if (!target->callOperation(b.operation, b.arg))
            world().reportError("button \"" + gameObject().path() + "\": " + std::string(target->className()) +
                                " has no operation " + b.operation);
    }
    audio.soundPress(eventsBefore);
    return true;
}

void Button::remapReferences(const CloneMap& map) {
    for (auto& b : onClick) b.target = map.map(b.target);
}

void Slider::setMinValue(float v) {
    min_ = v;
    // Keeps std::clamp's low <= high precondition: on 0..1, a minimum of 5 gives 5..5 and value 5.
    if (max_ < min_) max_ = min_;
    setValue(value_);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    if (min_ > max_) min_ = max_;
    setValue(value_);
}

void Slider::setValue(float v) {
    if (std::isnan(v)) v = min_;
    value_ = std::clamp(v, min_, max_);
}

}  // namespace engine
