// ui.h: the interface models the screens drive: labels, buttons, sliders, images, animators.
#pragma once

#include <map>
#include <optional>
#include <string>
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
    // Rebuilds the quad and runs every enabled mesh effect of the object over it, in order.
    const std::vector<UIVertex>& rebuildMesh();
    const std::vector<UIVertex>& mesh() const { return mesh_; }

private:
    std::vector<UIVertex> mesh_;
};

// A text label. "Drawn or not" is the component's enabled flag.
class Text : public Behaviour<Text, Graphic> {
public:
    static constexpr std::string_view kClassName = "Text";
    std::string text;
    int fontSize = 32;
};

// A fillable image; fill amount is kept in 0..1 (a value above 1 stores 1).
class Image : public Behaviour<Image, Graphic> {
public:
    static constexpr std::string_view kClassName = "Image";
    Texture sprite;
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

    bool interactable = true;
    std::vector<Binding> onClick;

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
    void setBool(const std::string& parameter, bool value) { bools_[parameter] = value; }
    bool getBool(const std::string& parameter) const {
        auto it = bools_.find(parameter);
        return it != bools_.end() && it->second;
    }

private:
    std::map<std::string, bool> bools_;
};

}  // namespace engine
