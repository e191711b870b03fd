// font_check.cpp: the table directory, then FreeType's reading of the face and of every glyph the
// game bakes, in font units (no size, no hinting: the bake draws unhinted outlines, so a glyph's
// bitmap is its outline's box scaled).
#include "platform/backend/sdl/font_check.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace sdl {
namespace {

// What Dear ImGui's FreeType baker (misc/freetype, 1.86) takes: each glyph's bitmap, four bytes a
// pixel, goes into one 256 KiB buffer, and must fit beside its padding in the narrowest atlas.
constexpr double kBakerBufferBytes = 256.0 * 1024;
constexpr double kNarrowestAtlas = 512;
constexpr double kGlyphPadding = 1;
// FreeType may round a TrueType face's scale to whole pixels per em (a 'head' flag): the room
// left for that and for the bitmap's rounding out to whole pixels.
constexpr double kScaleSlack = 1.05;
constexpr double kRoundingPixels = 2;
// No glyph of a sound text or icon face is more than this many line heights across or wide.
constexpr double kMostLineHeights = 2;

unsigned be16(const std::vector<unsigned char>& d, std::size_t at) {
    return at + 1 < d.size() ? (static_cast<unsigned>(d[at]) << 8) | d[at + 1] : 0;
}
unsigned be32(const std::vector<unsigned char>& d, std::size_t at) { return (be16(d, at) << 16) | be16(d, at + 2); }

// A single TrueType or OpenType font whose table directory lies within the file and names the
// tables every face needs; empty when so.
std::string directoryProblem(const std::vector<unsigned char>& d) {
    const unsigned version = d.size() < 12 ? 0 : be32(d, 0);
    if (version != 0x00010000 && version != 0x4F54544F && version != 0x74727565)  // 1.0, OTTO, true
        return "not a TrueType or OpenType font";
    const std::size_t tables = be16(d, 4);
    if (tables == 0 || 12 + 16 * tables > d.size()) return "its table directory runs past the end of the file";
    bool head = false, hhea = false, cmap = false;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * i;
        const std::size_t offset = be32(d, record + 8), length = be32(d, record + 12);
        if (offset + length > d.size()) return "a table runs past the end of the file";
        const unsigned tag = be32(d, record);
        head = head || tag == 0x68656164;
        hhea = hhea || tag == 0x68686561;
        cmap = cmap || tag == 0x636D6170;
    }
    return head && hhea && cmap ? "" : "it lacks a head, hhea or cmap table";
}

const char* freeTypeMessage(FT_Error error) {
#undef FTERRORS_H_
#define FT_ERROR_START_LIST switch (error) {
#define FT_ERRORDEF(e, v, s) \
    case v:                  \
        return s;
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
    return "unknown error";
}

std::string character(unsigned cp) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", cp);
    return name;
}

struct LibraryDone {
    void operator()(FT_Library l) const { FT_Done_FreeType(l); }
};
struct FaceDone {
    void operator()(FT_Face f) const { FT_Done_Face(f); }
};

// A glyph's outline box in font units.
struct Box {
    double width = 0, height = 0;
};

// The largest size up to `largest` at which every glyph's bitmap fits the baker.
float largestFitting(const std::vector<Box>& boxes, double extent, float largest) {
    for (float pixels = std::floor(largest); pixels >= 1; pixels -= 1) {
        const double scale = pixels / extent * kScaleSlack;
        const bool fits = std::all_of(boxes.begin(), boxes.end(), [&](const Box& b) {
            const double w = b.width * scale + kRoundingPixels, h = b.height * scale + kRoundingPixels;
            return w * h * 4 <= kBakerBufferBytes && w + kGlyphPadding < kNarrowestAtlas &&
                   h + kGlyphPadding < kNarrowestAtlas;
        });
        if (fits) return pixels;
    }
    return 0;
}

}  // namespace

FontReading readFont(const std::vector<unsigned char>& data, const ImWchar* ranges, float largestPixels) {
    FontReading r;
    if (r.problem = directoryProblem(data); !r.problem.empty()) return r;

    FT_Library rawLibrary = nullptr;
    if (FT_Error e = FT_Init_FreeType(&rawLibrary)) {
        r.problem = std::string("FreeType did not start: ") + freeTypeMessage(e);
        return r;
    }
    const std::unique_ptr<FT_LibraryRec_, LibraryDone> library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_Error e = FT_New_Memory_Face(library.get(), data.data(), static_cast<FT_Long>(data.size()), 0, &rawFace)) {
        r.problem = std::string("its tables are damaged: ") + freeTypeMessage(e);
        return r;
    }
    const std::unique_ptr<FT_FaceRec_, FaceDone> face(rawFace);
    if (!FT_IS_SCALABLE(face.get())) {
        r.problem = "it holds no outlines";
        return r;
    }
    // FreeType makes up a map from an OpenType face's glyph names when its own is unreadable;
    // the map must be the file's.
    if (FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) != 0 || FT_Get_CMap_Format(face->charmap) < 0) {
        r.problem = "its Unicode character map is unreadable";
        return r;
    }
    // ImGui sizes a face by ascent minus descent, as FreeType reads them.
    const double extent = static_cast<double>(face->ascender) - static_cast<double>(face->descender);
    const double perEm = face->units_per_EM > 0 ? extent / face->units_per_EM : 0;
    if (!(perEm >= 0.5 && perEm <= 2.0)) {
        char what[64];
        std::snprintf(what, sizeof what, "its line height of %.2f em is out of range", perEm);
        r.problem = what;
        return r;
    }
    r.lineHeightPerEm = static_cast<float>(perEm);

    std::vector<Box> boxes;
    for (const ImWchar* range = ranges; range[0] && range[1]; range += 2) {
        for (unsigned cp = range[0]; cp <= range[1]; ++cp) {
            const FT_UInt index = FT_Get_Char_Index(face.get(), cp);
            if (index == 0) {
                r.problem = "it has no glyph for " + character(cp);
                return r;
            }
            if (FT_Error e = FT_Load_Glyph(face.get(), index, FT_LOAD_NO_SCALE)) {
                r.problem = "its glyph for " + character(cp) + " is damaged: " + freeTypeMessage(e);
                return r;
            }
            const FT_GlyphSlot slot = face->glyph;
            if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
                r.problem = "its glyph for " + character(cp) + " is no outline";
                return r;
            }
            FT_BBox box;
            FT_Outline_Get_CBox(&slot->outline, &box);
            const Box b{static_cast<double>(box.xMax) - static_cast<double>(box.xMin),
                        static_cast<double>(box.yMax) - static_cast<double>(box.yMin)};
            const double advance = static_cast<double>(slot->metrics.horiAdvance);
            if (std::max({b.width, b.height, advance}) > kMostLineHeights * extent) {
                r.problem = "its glyph for " + character(cp) + " is far larger than a line";
                return r;
            }
            boxes.push_back(b);
            r.advances.emplace_back(cp, static_cast<float>(advance / extent));
        }
    }
    std::sort(r.advances.begin(), r.advances.end());
    r.largestPixels = largestFitting(boxes, extent, largestPixels);
    return r;
}

}  // namespace sdl
