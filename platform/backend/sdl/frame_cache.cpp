// frame_cache.cpp
#include "platform/backend/sdl/frame_cache.h"

#include "platform/backend/sdl/gl_api.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace sdl {
namespace {

// A word-at-a-time multiplicative hash: enough to tell two draw commands apart, and cheap on
// the tens of thousands of vertices a frame holds.
struct Hasher {
    // Arbitrary non-zero start, so leading zero words still change the result.
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    // The order of words matters, because each is mixed in before the multiply: the same words in
    // another order give a different hash.
    void word(std::uint32_t w) { h = (h ^ w) * 0xFF51AFD7ED558CCDull; }
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            std::uint32_t w;
            // Copied with memcpy because the source may not be aligned for a 32-bit read.
            std::memcpy(&w, b + i, 4);
            word(w);
        }
        // The one to three bytes left over go in as a word each: 6 bytes make one full word and
        // two single-byte words.
        for (; i < n; ++i) word(b[i]);
    }
    // Hashes the object's raw bytes, padding included, so pass only types without padding; stray
    // padding would make equal values hash differently.
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
};

// An empty rectangle adds nothing, so a union can be built up starting from an empty one.
DamageRect unite(const DamageRect& a, const DamageRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The comparisons are strict: rectangles that only share an edge, such as x 0..10 and x 10..20, do
// not overlap and stay separate.
bool overlaps(const DamageRect& a, const DamageRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

// Gives one piece per command that draws or calls back, in drawing order. Positions and clip
// rectangles are taken as framebuffer pixels from the top left; no display offset or scale is
// applied.
std::vector<DrawPiece> drawPieces(const ImDrawData& data) {
    std::vector<DrawPiece> out;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.ElemCount == 0 && !cmd.UserCallback) continue;
            DrawPiece piece;
            Hasher h;
            // The list number is part of the hash, so a command that moves to another draw list
            // counts as changed even if it looks the same.
            h.value(l);
            h.value(cmd.ClipRect);
            h.value(cmd.TextureId);
            h.value(reinterpret_cast<std::uintptr_t>(cmd.UserCallback));
            // Starts inside out, so the first vertex sets all four sides. A callback without
            // vertices keeps the inverted box.
            DamageRect box{1e30f, 1e30f, -1e30f, -1e30f};
            // Indices are hashed relative to the command's first vertex, so the same drawing
            // hashes the same wherever an earlier change moved it in the buffers.
            const unsigned base = cmd.VtxOffset;
            // Needs its own pass, since the lowest index must be known before the first is hashed.
            // Indices 40, 41, 42 and 90, 91, 92 both hash as 0, 1, 2.
            unsigned lowest = ~0u;
            for (unsigned i = 0; i < cmd.ElemCount; ++i)
                lowest = std::min(lowest, static_cast<unsigned>(list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)]));
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                const unsigned idx = list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)];
                const ImDrawVert& v = list.VtxBuffer[static_cast<int>(base + idx)];
                h.value(idx - lowest);
                h.value(v);
                box.x0 = std::min(box.x0, v.pos.x);
                box.y0 = std::min(box.y0, v.pos.y);
                box.x1 = std::max(box.x1, v.pos.x);
                box.y1 = std::max(box.y1, v.pos.y);
            }
            // What a command draws never leaves its clip rectangle; a pixel of margin covers
            // the rasteriser's rounding at the edges.
            box.x0 = std::max(box.x0, cmd.ClipRect.x) - 1;
            box.y0 = std::max(box.y0, cmd.ClipRect.y) - 1;
            box.x1 = std::min(box.x1, cmd.ClipRect.z) + 1;
            box.y1 = std::min(box.y1, cmd.ClipRect.w) + 1;
            piece.hash = h.h;
            piece.bounds = box;
            out.push_back(piece);
        }
    }
    return out;
}

// Compares the frames as bags of hashes. A piece that moved has a new hash, so its old bounds come
// from `before` and its new bounds from `after`, and both places are redrawn.
std::vector<DamageRect> damageBetween(const std::vector<DrawPiece>& before, const std::vector<DrawPiece>& after,
                                      std::size_t maxRects) {
    // Copies in `before` minus copies in `after`: positive means some vanished, negative means
    // some appeared, zero means unchanged.
    std::unordered_map<std::uint64_t, int> count;
    for (const DrawPiece& p : before) ++count[p.hash];
    for (const DrawPiece& p : after) --count[p.hash];
    std::vector<DamageRect> rects;
    // Keeps the rectangles in `rects` free of overlap, so no area is listed twice.
    auto add = [&](const DamageRect& r) {
        if (r.empty()) return;
        DamageRect merged = r;
        // Fold in every rectangle it touches, until none does.
        for (bool again = true; again;) {
            again = false;
            for (std::size_t i = 0; i < rects.size(); ++i) {
                if (!overlaps(rects[i], merged)) continue;
                merged = unite(merged, rects[i]);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
                again = true;
                // Start over after a merge: the erase shifted the indices, and the grown rectangle
                // may now overlap ones already passed.
                break;
            }
        }
        rects.push_back(merged);
    };
    // A piece is damage when one frame has more of its kind than the other.
    auto sweep = [&](const std::vector<DrawPiece>& pieces, int sign) {
        // Each sweep uses up its own copy of the counts. With a hash twice before and once after,
        // the count is 1: the first copy is added, the count drops to 0 and the second is skipped.
        std::unordered_map<std::uint64_t, int> left = count;
        for (const DrawPiece& p : pieces) {
            int& c = left[p.hash];
            if (c * sign > 0) {
                add(p.bounds);
                c -= sign;
            }
        }
    };
    sweep(before, 1);
    sweep(after, -1);
    // The caller renders the whole draw data once per rectangle, so too many are traded for one
    // box around them all, even if that covers unchanged areas.
    if (rects.size() > maxRects) {
        DamageRect all;
        for (const DamageRect& r : rects) all = unite(all, r);
        rects = {all};
    }
    return rects;
}

// Only offscreen mode sets `fbo_`; in the other modes there is nothing to delete and the gl::
// calls may not be loaded. The GL context must still be current here.
FrameCache::~FrameCache() {
    if (!fbo_) return;
    if (framebuffer_) gl::DeleteFramebuffers(1, &framebuffer_);
    if (depthStencil_) gl::DeleteRenderbuffers(1, &depthStencil_);
    if (color_) glDeleteTextures(1, &color_);
}

// Really presents three frames through `swap`, and leaves the last test colour in the buffer.
bool FrameCache::probePreserved(const std::function<void()>& swap, const float backdrop[3]) {
    // Three frames in colours one step apart: after each swap the back buffer must still hold
    // the frame just shown. A flip chain (a new or older buffer after the swap) fails this.
    const float step = 1.0f / 255.0f;
    // Steps down from bright backdrops so the red stays within 0..1: a red of 1.0 gives 252, 253
    // and 254 of 255, while 0.2 gives 51, 52 and 53.
    const float base = backdrop[0] < 0.5f ? backdrop[0] : backdrop[0] - 3 * step;
    for (int i = 0; i < 3; ++i) {
        const float r = base + static_cast<float>(i) * step;
        glClearColor(r, backdrop[1], backdrop[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        swap();
        unsigned char px[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        if (glGetError() != GL_NO_ERROR) return false;
        const int want = static_cast<int>(std::lround(r * 255.0f));
        // No tolerance: a buffer one frame old differs by exactly one step, which is the case to
        // catch.
        if (std::abs(static_cast<int>(px[0]) - want) > 0) return false;
    }
    return true;
}

// Picks the cheapest mode that works: the window's own buffer, then an offscreen copy, then full
// redraws. `why` is written only for the last.
FrameCache::Mode FrameCache::init(const std::function<void()>& swap, const float backdrop[3], std::string& why) {
#ifdef __EMSCRIPTEN__
    // A browser shows the canvas only after the animation callback returns, then clears it: a
    // swap inside one callback presents nothing, so the probe would see a buffer that seems to
    // keep its frames and is in fact cleared before the next one.
    const bool preserved = false;
    (void)swap;
    (void)backdrop;
#else
    const bool preserved = probePreserved(swap, backdrop);
#endif
    if (preserved) {
        mode_ = Mode::Preserved;
        return mode_;
    }
    // The framebuffer-object calls are GL 3.0: they come through SDL's loader.
    if (std::string missing; !gl::load(missing)) {
        why = missing + "; every frame is drawn in full";
        mode_ = Mode::Full;
        return mode_;
    }
    // Only the names are made here; `resize` gives them storage once a frame's size is known.
    gl::GenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &color_);
    gl::GenRenderbuffers(1, &depthStencil_);
    fbo_ = true;
    mode_ = Mode::Offscreen;
    return mode_;
}

bool FrameCache::resize(int width, int height) {
    if (width == width_ && height == height_) return true;
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    // After a failure the stored size is 0, which `bindForDrawing` never asks for, so the next
    // frame tries again.
    width_ = complete ? width : 0;
    height_ = complete ? height : 0;
    // New storage has undefined contents, so the next frame must be drawn in full.
    valid_ = false;
    return complete;
}

// False means the frame goes straight to the window and nothing may be reused from it. True means
// the target is bound, but its old contents count only while `valid_` holds.
bool FrameCache::bindForDrawing(int width, int height) {
    if (mode_ == Mode::Full || width <= 0 || height <= 0) {
        valid_ = false;
        return false;
    }
    if (mode_ == Mode::Preserved) {
        // A new size gives the window a new back buffer, so that frame is drawn in full.
        if (width != width_ || height != height_) valid_ = false;
        width_ = width;
        height_ = height;
        return true;
    }
    if (!resize(width, height)) {
        valid_ = false;
        return false;
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

// Copies the whole image, even when little or nothing changed, because in this mode the window's
// buffer cannot be relied on to keep the last frame.
void FrameCache::present(int width, int height) {
    if (mode_ != Mode::Offscreen) return;
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Saves four floats per command in list order. `restoreClips` walks the same order, so the
// commands must not be added to, removed or reordered in between.
void FrameCache::restrictClips(ImDrawData& data, const DamageRect& r) {
    savedClips_.clear();
    for (int l = 0; l < data.CmdListsCount; ++l)
        for (ImDrawCmd& cmd : data.CmdLists[l]->CmdBuffer) {
            savedClips_.insert(savedClips_.end(), {cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w});
            // An empty rectangle makes the renderer skip the command altogether.
            cmd.ClipRect.x = std::max(cmd.ClipRect.x, r.x0);
            cmd.ClipRect.y = std::max(cmd.ClipRect.y, r.y0);
            cmd.ClipRect.z = std::min(cmd.ClipRect.z, r.x1);
            cmd.ClipRect.w = std::min(cmd.ClipRect.w, r.y1);
        }
}

// Must run before the next rectangle: clips cut to x 0..50 and then to x 60..100 would come out
// empty and draw nothing.
void FrameCache::restoreClips(ImDrawData& data) {
    std::size_t k = 0;
    for (int l = 0; l < data.CmdListsCount; ++l)
        for (ImDrawCmd& cmd : data.CmdLists[l]->CmdBuffer) {
            cmd.ClipRect = ImVec4(savedClips_[k], savedClips_[k + 1], savedClips_[k + 2], savedClips_[k + 3]);
            k += 4;
        }
}

// Returns the share of the screen redrawn: 1 for a full frame, 0 when nothing changed.
float FrameCache::draw(ImDrawData& data, int width, int height, const std::function<void()>& clear,
                       const std::function<void(ImDrawData&)>& render, bool everywhere) {
    std::vector<DrawPiece> pieces = drawPieces(data);
    if (everywhere && mode_ == Mode::Offscreen) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        // The offscreen image misses this frame, so the next ordinary one must rebuild it in full.
        valid_ = false;
        clear();
        render(data);
        last_ = std::move(pieces);
        return 1.0f;
    }
    const bool cacheable = bindForDrawing(width, height);
    if (!cacheable || !valid_) {
        clear();
        render(data);
        if (cacheable) {
            present(width, height);
            valid_ = true;
        }
        last_ = std::move(pieces);
        return 1.0f;
    }
    const std::vector<DamageRect> damage = damageBetween(last_, pieces, kMaxDamageRects);
    last_ = std::move(pieces);
    float drawn = 0;
    for (const DamageRect& r : damage) {
        // Rounds outwards to whole pixels and cuts to the screen: x 10.3..20.2 becomes 10..21.
        const int x0 = std::max(0, static_cast<int>(std::floor(r.x0)));
        const int y0 = std::max(0, static_cast<int>(std::floor(r.y0)));
        const int x1 = std::min(width, static_cast<int>(std::ceil(r.x1)));
        const int y1 = std::min(height, static_cast<int>(std::ceil(r.y1)));
        if (x1 <= x0 || y1 <= y0) continue;
        const DamageRect px{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                            static_cast<float>(y1)};
        glEnable(GL_SCISSOR_TEST);
        // With a height of 720, rows 100..150 from the top become a scissor box starting at 570,
        // 50 high. It limits the clear; the drawing is limited by the clip rectangles.
        glScissor(x0, height - y1, x1 - x0, y1 - y0);  // GL counts rows from the bottom
        clear();
        glDisable(GL_SCISSOR_TEST);
        restrictClips(data, px);
        render(data);
        restoreClips(data);
        drawn += px.area();
    }
    // The blit in `present` obeys the scissor test, so one left on would cut the copy short.
    glDisable(GL_SCISSOR_TEST);
    present(width, height);
    const float screen = static_cast<float>(width) * static_cast<float>(height);
    // Rounding outwards can make neighbouring rectangles share pixels that are counted twice,
    // hence the cap at 1.
    return screen > 0 ? std::min(drawn / screen, 1.0f) : 0.0f;
}

}  // namespace sdl
