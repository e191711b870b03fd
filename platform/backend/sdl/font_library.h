// font_library.h: the game's typefaces by role, baked into Dear ImGui's font atlas at a ladder of
// pixel sizes for the current canvas scale, so labels stay crisp at any window size.
//
//   Title, Figure  Bebas Neue      headings, captions, coins and timers (one bake serves both)
//   Body           Roboto Medium   running text
//   Icon           Material Icons  the glyphs named by engine::kIcon*
//
// The faces are the game's own, in assets/fonts/, so every platform draws the same letters. Each
// file is read through FreeType before it is baked (font_check.h), and FreeType rasterises it. A
// missing or damaged file falls back to the system's DejaVu Sans (Bold for the display face)
// where there is one, then to ImGui's built-in font, with one line on the error stream naming
// the file and what was wrong with it.
// Without the icon font, icons are left to the caller (the renderer draws them as generated
// sprites).
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend/sdl/text_fit.h"
#include "platform/engine/ui.h"

struct ImFont;
struct ImFontAtlas;

namespace sdl {

struct FontFiles {
    std::string display;
    std::string body;
    std::string icon;
    std::string fallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string fallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // The game's faces in `assets`/fonts/ (`assets` is the assets folder itself; when none was
    // found it is empty and the paths are just fonts/<file>, for the messages to name).
    static FontFiles inAssets(const std::filesystem::path& assets);
    // The same in the assets folder the running program finds (see asset_paths.h).
    static FontFiles forThisProgram();
};

class FontLibrary {
public:
    // Reads the files now (the messages about missing ones go out here, once); bakes nothing.
    explicit FontLibrary(std::ostream& err, const FontFiles& files = FontFiles::forThisProgram());
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Bakes the current ImGui context's atlas for this canvas scale, unless the last bake was
    // for a scale close enough. True when the atlas was rebuilt. Call outside a frame. Pixels
    // already uploaded (the atlas has a texture id) are dropped from memory.
    bool prepare(float canvasScale);
    bool built() const { return bakedScale_ > 0; }
    float bakedScale() const { return bakedScale_; }

    // The bake to draw `pixelSize` with: the smallest at or above it, else the largest. Sizes
    // here are ImGui sizes (line heights); emToPixels turns a label's font size into one.
    ImFont* font(engine::FontRole role, float pixelSize) const;
    // A bake for the role at a body-text size, for the backend's own cards.
    ImFont* font(engine::FontRole role) const;
    // Line height per em of the role's face: a font size of N pixels draws at N x this.
    float emToPixels(engine::FontRole role) const;

    // The file the role's face was read from; empty: ImGui's built-in font.
    const std::string& file(engine::FontRole role) const { return face(role).path; }

    // Whether the icon face is loaded, and the UTF-8 of an icon's glyph (none: unknown name).
    bool hasIconFont() const;
    static std::optional<std::string> iconGlyph(std::string_view name);

private:
    struct Face {
        std::string path;  // the file in use; empty: ImGui's built-in font
        std::vector<unsigned char> data;
        float lineHeightPerEm = 1.0f;
        float largestPixels = 0;                           // the largest bake its glyphs allow
        std::vector<std::pair<unsigned, float>> advances;  // per pixel of size, by code point
        std::vector<ImFont*> bakes;                        // ascending sizes
    };
    enum Slot { kDisplay, kBody, kIcon, kSlots };

    // Reads the slot's face from `path`; when it cannot be used, the words for the one line
    // about it (the slot is then left to the built-in font).
    std::optional<std::string> read(Slot slot, const std::string& path);
    void load(Slot slot, const std::string& wanted, const std::string& fallback);
    bool bake(float canvasScale, float largestPixels);
    const Face& face(engine::FontRole role) const;

    std::ostream& err_;
    std::array<Face, kSlots> faces_;
    bool iconFont_ = false;
    float bakedScale_ = 0;
    const ImFontAtlas* atlas_ = nullptr;  // the atlas baked into (a new ImGui context has its own)
};

// Measures text as ImGui draws it with the library's bakes for one role.
class FontMeasure final : public TextMeasure {
public:
    FontMeasure(const FontLibrary& fonts, engine::FontRole role) : fonts_(fonts), role_(role) {}
    LineInk measure(std::string_view line, float pixelSize) const override;
    float lineHeight(float pixelSize) const override { return pixelSize; }

private:
    const FontLibrary& fonts_;
    engine::FontRole role_;
};

// Decodes one UTF-8 character at `i` (advancing it); a bad byte reads as U+FFFD.
unsigned decodeUtf8(std::string_view text, std::size_t& i);

}  // namespace sdl
