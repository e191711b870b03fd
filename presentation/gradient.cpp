// gradient.cpp: a colour gradient over an interface graphic.
#include "presentation/gradient.h"

#include <vector>

namespace presentation {

void Gradient::modifyMesh(engine::VertexHelper& vh) {
    if (!isActiveAndEnabled() || vh.currentVertCount() <= 0) return;

    std::vector<engine::UIVertex> stream;
    vh.getUIVertexStream(stream);
    if (stream.empty()) return;
    const bool vertical = GradientType == Type::Vertical;
    auto coordinate = [vertical](const engine::UIVertex& v) { return vertical ? v.position.y : v.position.x; };

    float smallest = coordinate(stream.front());
    float largest = smallest;
    for (std::size_t i = 1; i < stream.size(); ++i) {
        const float c = coordinate(stream[i]);
        if (c > largest)
            largest = c;
        else if (c < smallest)
            smallest = c;
    }
    const float extent = largest - smallest;

    for (int i = 0; i < vh.currentVertCount(); ++i) {
        engine::UIVertex v = vh.populateUIVertex(i);
        // A flat mesh has no extent to spread the blend over; it takes the start colour.
        v.color = extent > 0 ? engine::lerpColor(EndColor, StartColor, (coordinate(v) - smallest) / extent - Offset)
                             : StartColor;
        vh.setUIVertex(v, i);
    }
}

}  // namespace presentation
