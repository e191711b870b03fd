// ui.h: the interface models the screens drive: labels, buttons, sliders, images, animators.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/gui.h"
#include "platform/engine/math.h"

namespace engine {

// One vertex of an interface graphic's mesh, in the object's rectangle space (Y up).
struct UIVertex {
    Vec3 position{};
    Color32 color{};
};

// The mesh an effect may rewrite: read the whole stream, read and write single vertices.
class VertexHelper {
public:
    explicit VertexHelper(std::vector<UIVertex>& vertices) : vertices_(vertices) {}
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    void getUIVertexStream(std::vector<UIVertex>& out) const { out = vertices_; }
    UIVertex populateUIVertex(int i) const { return vertices_.at(static_cast<std::size_t>(i)); }
    void setUIVertex(const UIVertex& v, int i) { vertices_.at(static_cast<std::size_t>(i)) = v; }

private:
    std::vector<UIVertex>& vertices_;
};

// A component that rewrites an interface graphic's mesh whenever the graphic rebuilds it.
class MeshEffect : public Component {
public:
    virtual void modifyMesh(VertexHelper& vh) = 0;
};

// Something drawn on the interface: its mesh is a quad over the object's rectangle, which
// the mesh effects on the object may recolour.
class Graphic : public Component {
public:
    Color color = Color::white();
    // Whether the graphic takes clicks (and so blocks what lies under it). Labels do not.
    bool raycastTarget = true;
    // Rebuilds the quad and runs every enabled mesh effect of the object over it, in order.
    const std::vector<UIVertex>& rebuildMesh();
    const std::vector<UIVertex>& mesh() const { return mesh_; }

private:
    std::vector<UIVertex> mesh_;
};

// Which typeface a label uses; the backend maps each role to a font.
enum class FontRole {
    Body,    // running text, messages
    Title,   // headings, button captions
    Figure,  // numbers: coins, timers, counters
    Icon,    // one glyph of the icon font, named in the text (see kIcon* below)
};

// Where the text sits in its rectangle.
enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// What happens to text that does not fit its rectangle.
enum class TextOverflow {
    Overflow,    // one line per line break; may spill
    Wrap,        // wraps at the rectangle's width; may spill below
    Shrink,      // one line, the font shrinks until it fits
    WrapShrink,  // wraps, and shrinks until all lines fit the height
};

// Names of the icon glyphs an Icon label may hold.
inline constexpr std::string_view kIconCoin = "coin";
inline constexpr std::string_view kIconLock = "lock";
inline constexpr std::string_view kIconPlay = "play";
inline constexpr std::string_view kIconPause = "pause";
inline constexpr std::string_view kIconSoundOn = "sound-on";
inline constexpr std::string_view kIconSoundOff = "sound-off";
inline constexpr std::string_view kIconBack = "back";
inline constexpr std::string_view kIconStar = "star";
inline constexpr std::string_view kIconGear = "gear";

// A text label. "Drawn or not" is the component's enabled flag.
class Text : public Behaviour<Text, Graphic> {
public:
    static constexpr std::string_view kClassName = "Text";
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 32;  // reference pixels; the canvas scale applies
    FontRole role = FontRole::Body;
    TextAlign alignment = TextAlign::MiddleCenter;
    TextOverflow overflow = TextOverflow::Shrink;
    // An outline (width > 0) or a drop shadow (offset not zero), in reference pixels.
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 0.85f};
    Vec2 shadowOffset{};
    Color shadowColor{0, 0, 0, 0.5f};
};

// How a partly filled image shows its fill amount.
enum class FillMethod {
    None,        // always drawn whole
    Horizontal,  // from the left edge (fillOrigin 1: from the right)
    Vertical,    // from the bottom edge (fillOrigin 1: from the top)
    Radial360,   // clockwise from the top (fillOrigin 1: anticlockwise)
};

// A fillable image; fill amount is kept in 0..1 (a value above 1 stores 1). Without a sprite
// it is a flat rectangle of its colour, rounded by `cornerRadius` (reference pixels).
class Image : public Behaviour<Image, Graphic> {
public:
    static constexpr std::string_view kClassName = "Image";
    Texture sprite;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    float cornerRadius = 0;
    float fillAmount() const { return fill_; }
    void setFillAmount(float v);

private:
    float fill_ = 1.0f;
};

// A button calls its bound operations when clicked while shown, enabled and interactable.
class Button : public Behaviour<Button> {
public:
    static constexpr std::string_view kClassName = "Button";

    struct Binding {
        WeakRef<Component> target;
        std::string operation;
        std::optional<int> arg;
    };

    // Tints over the button's graphic by state, and the scale of a short press animation.
    struct Looks {
        Color normal = Color::white();
        Color hover{0.92f, 0.92f, 0.92f, 1};
        Color pressed{0.75f, 0.75f, 0.75f, 1};
        Color disabled{0.55f, 0.55f, 0.55f, 0.6f};
        float pressedScale = 0.94f;
    };

    bool interactable = true;
    std::vector<Binding> onClick;
    Looks looks;
    // Enter presses the topmost shown default button (a panel's main action).
    bool isDefault = false;
    // A key that presses this button as a click on it would, while nothing covers it ("P"; the
    // backend's key names, compared without case). Empty: none.
    std::string shortcut;

    void bind(Component& target, std::string operation, std::optional<int> arg = std::nullopt) {
        onClick.push_back({&target, std::move(operation), arg});
    }
    bool boundTo(std::string_view operation, std::optional<int> arg) const;
    bool clickable() const { return interactable && isActiveAndEnabled(); }
    // Returns false when the button cannot be clicked now.
    bool click();

    void remapReferences(const CloneMap& map) override;
};

// A slider keeps min <= value <= max.
class Slider : public Behaviour<Slider> {
public:
    static constexpr std::string_view kClassName = "Slider";
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    void setValue(float v);

private:
    float min_ = 0, max_ = 1, value_ = 0;
};

// Animator: the enabled flag and boolean parameters; the states behind them are the backend's.
class Animator : public Behaviour<Animator> {
public:
    static constexpr std::string_view kClassName = "Animator";
    // An animator has a handful of flags, which soldiers set every frame: a short list, looked
    // through by the name as given, costs less than a map.
    void setBool(std::string_view parameter, bool value) {
        for (auto& [name, on] : bools_)
            if (name == parameter) {
                on = value;
                return;
            }
        bools_.emplace_back(std::string(parameter), value);
    }
    bool getBool(std::string_view parameter) const {
        for (const auto& [name, on] : bools_)
            if (name == parameter) return on;
        return false;
    }

private:
    std::vector<std::pair<std::string, bool>> bools_;
};

}  // namespace engine
