// font_check.h: whether a font file's bytes are fit to bake, read with FreeType (built for fonts
// from anywhere) before Dear ImGui sees them. The fonts ship with the game where any user can
// damage them; a damaged one must be named and replaced by the fallback, never handed to the
// baker to crash on. The reading also gives what the bake needs: the line height per em, the
// largest size whose glyphs the baker can hold, and each glyph's exact advance.
#pragma once

#include <imgui.h>

#include <string>
#include <utility>
#include <vector>

namespace sdl {

struct FontReading {
    // Empty: the font is fit to bake; otherwise what is wrong with it, in a few words.
    std::string problem;
    // Ascent minus descent (which ImGui sizes a face by) over the em.
    float lineHeightPerEm = 1.0f;
    // The largest ImGui size (line height, pixels) at which every glyph's bitmap fits the baker's
    // buffers; at most the `largestPixels` asked about.
    float largestPixels = 0;
    // Each character's advance per pixel of ImGui size, by code point (ascending).
    std::vector<std::pair<unsigned, float>> advances;
};

// Reads `data` as a TrueType or OpenType font that must hold every character of `ranges` (ImGui's
// range pairs, ending in 0) as an outline glyph, to be baked at up to `largestPixels`.
FontReading readFont(const std::vector<unsigned char>& data, const ImWchar* ranges, float largestPixels);

}  // namespace sdl
