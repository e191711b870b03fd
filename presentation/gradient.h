// gradient.h: a colour gradient over an interface graphic, applied when its mesh is rebuilt.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ui.h"

namespace presentation {

class Gradient : public engine::Behaviour<Gradient, engine::MeshEffect> {
public:
    static constexpr std::string_view kClassName = "Gradient";

    enum class Type { Vertical = 0, Horizontal = 1 };

    Type GradientType = Type::Vertical;
    float Offset = 0;                                // a positive offset moves the blend toward EndColor
    engine::Color32 StartColor{255, 255, 255, 255};  // top (Vertical) or right (Horizontal)
    engine::Color32 EndColor{0, 0, 0, 255};          // bottom or left

    void modifyMesh(engine::VertexHelper& vh) override;
};

}  // namespace presentation
