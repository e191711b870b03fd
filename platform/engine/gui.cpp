// gui.cpp: the 2D transform behind rotateAroundPivot.
#include "platform/engine/gui.h"

#include <cmath>

namespace engine {

float GuiMatrix::angle() const { return std::atan2(b, a) * kRadToDeg; }

GuiMatrix GuiMatrix::then(const GuiMatrix& n) const {
    return {n.a * a + n.c * b, n.b * a + n.d * b,          n.a * c + n.c * d,
            n.b * c + n.d * d, n.a * tx + n.c * ty + n.tx, n.b * tx + n.d * ty + n.ty};
}

GuiMatrix GuiMatrix::rotation(float degrees, Vec2 pivot) {
    // Y points down on screen, so a positive angle turns clockwise as the player sees it.
    float r = degrees * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    GuiMatrix m{cs, sn, -sn, cs, 0, 0};
    m.tx = pivot.x - (m.a * pivot.x + m.c * pivot.y);
    m.ty = pivot.y - (m.b * pivot.x + m.d * pivot.y);
    return m;
}

}  // namespace engine
