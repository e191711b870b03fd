// gui.h: the immediate-mode GUI that components draw with when the GUI is drawn.
#pragma once

#include <string>

#include "platform/engine/math.h"

namespace engine {

// A texture as the game sees it: a name the backend knows and its pixel size.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    bool valid() const { return !name.empty(); }
};

// Screen coordinates in pixels, origin top-left, Y down. The tint and the rotation are
// reset before each component's GUI call.
class Gui {
public:
    virtual ~Gui() = default;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual void setColor(Color tint) = 0;
    virtual void drawTexture(Rect where, const Texture& texture) = 0;
    // Rotates all further drawing by `degrees` (clockwise on screen) around `pivot`.
    virtual void rotateAroundPivot(float degrees, Vec2 pivot) = 0;
    virtual void resetState() = 0;
};

// A 2D affine transform, for backends that implement rotateAroundPivot.
struct GuiMatrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The rotation this matrix applies, in degrees.
    float angle() const;
    GuiMatrix then(const GuiMatrix& next) const;  // this first, then next
    static GuiMatrix rotation(float degrees, Vec2 pivot);
};

}  // namespace engine
