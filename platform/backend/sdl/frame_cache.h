// frame_cache.h: only the parts of a frame whose drawing changed are drawn again. A menu where one
// button pulses then costs that button, not a full raster of every layer: that matters on phones
// (battery) and on machines without a GPU (Mesa's software renderer).
//
// Where the window's back buffer still holds the last frame after a swap (checked when the
// window opens), the changes are drawn straight into it. Elsewhere the frame is kept in an
// off-screen buffer and copied to the window every frame; without framebuffer objects every
// frame is drawn in full.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ImDrawData;

namespace sdl {

// A screen rectangle in pixels, origin top-left, Y down; empty when x1 <= x0 or y1 <= y0.
struct DamageRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    float area() const { return empty() ? 0 : (x1 - x0) * (y1 - y0); }
};

// One draw command as the cache compares it: what it draws (a hash of its clip rectangle,
// texture and triangles, independent of where its vertices sit in the buffer) and where.
struct DrawPiece {
    std::uint64_t hash = 0;
    DamageRect bounds;
};

// Every command of the draw data, in order.
std::vector<DrawPiece> drawPieces(const ImDrawData& data);
// Where two frames differ: the bounds of every piece one frame has and the other has not
// (counted, so a piece drawn twice in one and once in the other counts), merged into at most
// `maxRects` rectangles. A piece that only moved in the drawing order is not seen; the
// interface never reorders unchanged objects over each other without changing one of them.
std::vector<DamageRect> damageBetween(const std::vector<DrawPiece>& before, const std::vector<DrawPiece>& after,
                                      std::size_t maxRects);

class FrameCache {
public:
    static constexpr std::size_t kMaxDamageRects = 4;

    FrameCache() = default;
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;
    ~FrameCache();

    enum class Mode {
        Full,       // every frame drawn in full, straight into the window
        Preserved,  // changes drawn into the window's back buffer, which keeps the last frame
        Offscreen,  // changes drawn into an off-screen copy, copied to the window every frame
    };

    // Picks the mode: `swap` presents the window's back buffer, and is called a few times to
    // see whether it keeps its contents (the frames it shows are the backdrop colour, give or
    // take one step of red). `backdrop` is that colour. Returns the mode with, when it falls
    // back to Full, one line in `why`.
    Mode init(const std::function<void()>& swap, const float backdrop[3], std::string& why);
    Mode mode() const { return mode_; }
    // Forgets the cached frame, so the next one is drawn in full (new fonts, a forced redraw).
    void invalidate() { valid_ = false; }

    // Draws `data` into the cached frame (all of it, or only what changed since the last frame)
    // and copies the frame to the window's back buffer. `clear` fills the background of what is
    // drawn (the scissor is set to it), `render` draws the data. Returns the share of the
    // screen that was drawn again (0 when nothing changed). `everywhere` says the frame changes
    // all over (a 3D view): it goes straight to the window, as keeping a copy would only add a
    // full-screen copy to every frame, and the next frame is drawn in full.
    float draw(ImDrawData& data, int width, int height, const std::function<void()>& clear,
               const std::function<void(ImDrawData&)>& render, bool everywhere = false);

private:
    bool resize(int width, int height);
    bool bindForDrawing(int width, int height);
    void present(int width, int height);
    void restrictClips(ImDrawData& data, const DamageRect& r);
    void restoreClips(ImDrawData& data);

    bool probePreserved(const std::function<void()>& swap, const float backdrop[3]);

    Mode mode_ = Mode::Full;
    bool fbo_ = false;
    bool valid_ = false;
    unsigned framebuffer_ = 0, color_ = 0, depthStencil_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<DrawPiece> last_;
    std::vector<float> savedClips_;
};

}  // namespace sdl
