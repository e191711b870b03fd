// still_world.h: a 3D view in which nothing moved is not drawn again. The main menu stands over
// a map seen from a camera that holds still; drawing that map again every frame would cost the
// whole frame on a phone or on Mesa's software renderer, where the menu's interface alone costs
// almost nothing through the frame cache.
//
// Each frame the world's picture is summed up in one number from everything the world renderer
// reads (the screen, the drawn share, the quality, the camera, the sun and every shape with its
// transform). The second frame in a row with the same number keeps a copy of the world as drawn;
// while the number stays, the frame cache treats the world as a still background and only the
// interface that changed is drawn again over that copy.
#pragma once

#include <cstdint>

namespace engine {
class World;
}

namespace sdl {

// What the world's picture depends on this frame, summed up; equal numbers mean the same picture.
std::uint64_t worldPictureSignature(engine::World& world, int width, int height, float worldScale);

// A copy of the world as drawn, kept in a framebuffer object of its own.
class KeptWorld {
public:
    KeptWorld() = default;
    KeptWorld(const KeptWorld&) = delete;
    KeptWorld& operator=(const KeptWorld&) = delete;
    ~KeptWorld();

    // True when the copy shows the picture `signature` at this size.
    bool holds(std::uint64_t signature, int width, int height) const {
        return valid_ && signature == signature_ && width == width_ && height == height_;
    }
    // Copies the framebuffer bound for drawing (the world just drawn into it) and marks the copy
    // as `signature`'s. False, and nothing kept, when the copy cannot be made.
    bool keep(std::uint64_t signature, int width, int height);
    // Draws the copy into the framebuffer bound for drawing, within the scissor when it is on.
    void restore() const;
    void forget() { valid_ = false; }

private:
    bool resize(int width, int height);
    unsigned framebuffer_ = 0, color_ = 0;
    int width_ = 0, height_ = 0;
    std::uint64_t signature_ = 0;
    bool valid_ = false;
};

}  // namespace sdl
