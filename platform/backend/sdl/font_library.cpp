// font_library.cpp: loading the faces, baking the ladder, measuring as ImGui draws.
#include "platform/backend/sdl/font_library.h"

#include <imgui.h>
#include <imgui_freetype.h>

#include "platform/backend/sdl/asset_paths.h"
#include "platform/backend/sdl/font_check.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace sdl {
namespace {

// Font sizes the scenes use run from about 24 to 120 reference pixels; the steps are about
// 1.4 apart, so a label is never drawn more than that much smaller than its bake, and shrunk
// text goes below the first step.
constexpr std::array<float, 7> kLadder{18, 26, 36, 50, 70, 100, 140};
// The atlas must stay within what every GL driver takes.
constexpr int kMaxAtlasSide = 4096;
// The scale may drift this far (a ratio) before the atlas is baked again.
constexpr float kRebakeRatio = 1.1f;
// No bake is larger than this (ImGui size): the largest titles on the largest screens.
constexpr float kLargestBake = 260.0f;

// ASCII and the few other characters the game writes. The committed fonts hold only these and
// the icons below (tools/make_fonts.sh cuts them; a test checks every one is there).
constexpr ImWchar kTextRanges[] = {0x0020, 0x007E, 0x00A9, 0x00A9, 0x00B0, 0x00B0, 0x00B7,
                                   0x00B7, 0x00D7, 0x00D7, 0x00E9, 0x00E9, 0x2014, 0x2014,
                                   0x2019, 0x2019, 0x2022, 0x2022, 0x2026, 0x2026, 0};

struct IconName {
    std::string_view name;
    unsigned codepoint;  // Material Icons
};
constexpr std::array<IconName, 9> kIcons{{
    {engine::kIconCoin, 0xE263},      // monetization_on
    {engine::kIconLock, 0xE897},      // lock
    {engine::kIconPlay, 0xE037},      // play_arrow
    {engine::kIconPause, 0xE034},     // pause
    {engine::kIconSoundOn, 0xE050},   // volume_up
    {engine::kIconSoundOff, 0xE04F},  // volume_off
    {engine::kIconBack, 0xE5C4},      // arrow_back
    {engine::kIconStar, 0xE838},      // star
    {engine::kIconGear, 0xE8B8},      // settings
}};
// Only the glyphs named above, sorted, as ImGui's range pairs.
constexpr ImWchar kIconRanges[] = {0xE034, 0xE034, 0xE037, 0xE037, 0xE04F, 0xE050, 0xE263, 0xE263, 0xE5C4,
                                   0xE5C4, 0xE838, 0xE838, 0xE897, 0xE897, 0xE8B8, 0xE8B8, 0};

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a file that could not be used was, for the one line about it: "missing: PATH" or
// "unreadable: PATH (what is wrong)".
std::string unusable(const std::string& path, const std::string& problem) {
    return problem.empty() ? "missing: " + path : "unreadable: " + path + " (" + problem + ")";
}

void keepAdvances(ImFont& font, const std::vector<std::pair<unsigned, float>>& advances) {
    // ImGui's FreeType baker rounds every advance up to a whole pixel, which opens the letter
    // spacing of small text by up to a pixel a letter; the face's own advances keep it as drawn.
    bool changed = false;
    for (ImFontGlyph& glyph : font.Glyphs) {
        const auto it = std::lower_bound(advances.begin(), advances.end(),
                                         std::make_pair(static_cast<unsigned>(glyph.Codepoint), 0.0f));
        if (it == advances.end() || it->first != glyph.Codepoint) continue;
        glyph.AdvanceX = it->second * font.FontSize;
        changed = true;
    }
    if (changed) font.BuildLookupTable();
}

}  // namespace

unsigned decodeUtf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(i);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? lead : 0xFFFD;
    }
    unsigned cp = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned c = byte(i + static_cast<std::size_t>(k));
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

FontFiles FontFiles::inAssets(const std::filesystem::path& assets) {
    const std::filesystem::path dir = assets.empty() ? std::filesystem::path("fonts") : assets / "fonts";
    FontFiles files;
    files.display = (dir / "BebasNeue-Regular.otf").string();
    files.body = (dir / "Roboto-Medium.ttf").string();
    files.icon = (dir / "MaterialIcons-Regular.ttf").string();
    return files;
}

FontFiles FontFiles::forThisProgram() {
    return inAssets(findAssetDir(static_cast<const char*>(nullptr)).value_or(std::filesystem::path()));
}

FontLibrary::FontLibrary(std::ostream& err, const FontFiles& files) : err_(err) {
    load(kDisplay, files.display, files.fallbackBold);
    load(kBody, files.body, files.fallback);
    const std::optional<std::string> problem = read(kIcon, files.icon);
    iconFont_ = !problem;
    if (problem) err_ << "font " << *problem << "; icons are drawn as generated shapes\n";
}

std::optional<std::string> FontLibrary::read(Slot slot, const std::string& path) {
    Face& f = faces_[slot];
    f = Face{};
    std::vector<unsigned char> data = readFile(path);
    if (data.empty()) return unusable(path, "");
    FontReading reading = readFont(data, slot == kIcon ? kIconRanges : kTextRanges, kLargestBake);
    if (!reading.problem.empty()) return unusable(path, reading.problem);
    f.path = path;
    f.data = std::move(data);
    f.lineHeightPerEm = reading.lineHeightPerEm;
    f.largestPixels = reading.largestPixels;
    f.advances = std::move(reading.advances);
    return std::nullopt;
}

void FontLibrary::load(Slot slot, const std::string& wanted, const std::string& fallback) {
    const std::optional<std::string> problem = read(slot, wanted);
    if (!problem) return;
    const std::optional<std::string> fallbackProblem = read(slot, fallback);
    if (!fallbackProblem)
        err_ << "font " << *problem << "; using " << fallback << " instead\n";
    else
        err_ << "font " << *problem << ", and its fallback " << *fallbackProblem << "; using the built-in font\n";
}

bool FontLibrary::prepare(float canvasScale) {
    if (!std::isfinite(canvasScale) || canvasScale <= 0) canvasScale = 1;
    canvasScale = std::clamp(canvasScale, 0.1f, 8.0f);
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    if (built() && atlas == atlas_ && atlas->Fonts.Size > 0) {
        const float ratio = canvasScale / bakedScale_;
        if (ratio < kRebakeRatio && ratio > 1.0f / kRebakeRatio) {
            // Once the renderer holds the atlas as a texture (it set the id), the pixels here
            // only take memory: tens of megabytes on a large window.
            if (atlas->TexID && (atlas->TexPixelsAlpha8 || atlas->TexPixelsRGBA32)) atlas->ClearTexData();
            return false;
        }
    }
    // Very large windows bake their biggest sizes smaller (drawn a little scaled up) until the
    // atlas fits.
    float largest = kLargestBake;
    for (int attempt = 0; attempt < 8; ++attempt, largest *= 0.8f)
        if (bake(canvasScale, largest)) break;
    bakedScale_ = canvasScale;
    atlas_ = atlas;
    return true;
}

bool FontLibrary::bake(float canvasScale, float largestPixels) {
    ImGuiIO& io = ImGui::GetIO();
    ImFontAtlas& atlas = *io.Fonts;
    io.FontDefault = nullptr;
    atlas.Clear();
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    // FreeType rasterises: unlike stb_truetype it is built for font files from anywhere. Unhinted,
    // the outlines keep their drawn shapes (and stay within the boxes font_check measured).
    atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    atlas.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_NoHinting;
    // First in the atlas: ImGui's own font, which its windows (the developer overlay) use.
    atlas.AddFontDefault();

    for (int s = 0; s < kSlots; ++s) {
        Face& f = faces_[static_cast<std::size_t>(s)];
        f.bakes.clear();
        if (s == kIcon && !iconFont_) continue;
        const float cap = f.data.empty() ? largestPixels : std::min(largestPixels, f.largestPixels);
        float previous = 0;
        for (float em : kLadder) {
            const float pixels = std::min(std::round(em * canvasScale * f.lineHeightPerEm), cap);
            if (pixels < 6 || pixels <= previous * 1.05f) continue;
            previous = pixels;
            ImFontConfig cfg;
            cfg.FontDataOwnedByAtlas = false;  // the library keeps the bytes for the next bake
            ImFont* font = nullptr;
            const ImWchar* ranges = s == kIcon ? kIconRanges : kTextRanges;
            if (f.data.empty()) {
                cfg.SizePixels = pixels;
                cfg.GlyphRanges = ranges;
                font = atlas.AddFontDefault(&cfg);
            } else {
                font = atlas.AddFontFromMemoryTTF(f.data.data(), static_cast<int>(f.data.size()), pixels, &cfg, ranges);
            }
            if (font) f.bakes.push_back(font);
        }
    }
    const bool ok = atlas.Build() && atlas.TexWidth <= kMaxAtlasSide && atlas.TexHeight <= kMaxAtlasSide;
    for (Face& f : faces_)
        if (!f.data.empty())
            for (ImFont* font : f.bakes) keepAdvances(*font, f.advances);
    io.FontDefault = atlas.Fonts.Size > 0 ? atlas.Fonts[0] : nullptr;
    return ok;
}

const FontLibrary::Face& FontLibrary::face(engine::FontRole role) const {
    switch (role) {
        case engine::FontRole::Title:
        case engine::FontRole::Figure:
            return faces_[kDisplay];
        case engine::FontRole::Icon:
            return iconFont_ ? faces_[kIcon] : faces_[kBody];
        case engine::FontRole::Body:
            break;
    }
    return faces_[kBody];
}

ImFont* FontLibrary::font(engine::FontRole role, float pixelSize) const {
    const Face& f = face(role);
    if (f.bakes.empty()) {
        const ImFontAtlas* atlas = ImGui::GetCurrentContext() ? ImGui::GetIO().Fonts : nullptr;
        return atlas && atlas->Fonts.Size > 0 ? atlas->Fonts[0] : nullptr;
    }
    // A bake a hair smaller than wanted is as sharp as one above it.
    for (ImFont* bake : f.bakes)
        if (bake->FontSize >= pixelSize * 0.97f) return bake;
    return f.bakes.back();
}

ImFont* FontLibrary::font(engine::FontRole role) const {
    return font(role, 32.0f * std::max(bakedScale_, 0.1f) * emToPixels(role));
}

float FontLibrary::emToPixels(engine::FontRole role) const { return face(role).lineHeightPerEm; }

bool FontLibrary::hasIconFont() const { return iconFont_; }

std::optional<std::string> FontLibrary::iconGlyph(std::string_view name) {
    for (const IconName& icon : kIcons) {
        if (icon.name != name) continue;
        // Every icon lies in U+0800..U+FFFF: three UTF-8 bytes.
        const unsigned cp = icon.codepoint;
        std::string utf8;
        utf8 += static_cast<char>(0xE0 | (cp >> 12));
        utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        return utf8;
    }
    return std::nullopt;
}

LineInk FontMeasure::measure(std::string_view line, float pixelSize) const {
    LineInk ink;
    const ImFont* font = fonts_.font(role_, pixelSize);
    if (!font || font->FontSize <= 0) return ink;
    const float scale = pixelSize / font->FontSize;
    float x = 0;
    bool any = false;
    for (std::size_t i = 0; i < line.size();) {
        const unsigned c = decodeUtf8(line, i);
        if (c == '\r' || c == '\n') continue;
        const ImFontGlyph* glyph = font->FindGlyph(static_cast<ImWchar>(c > 0xFFFF ? 0xFFFD : c));
        if (!glyph) continue;
        if (glyph->Visible) {
            const float l = x + glyph->X0 * scale, r = x + glyph->X1 * scale;
            const float t = glyph->Y0 * scale, b = glyph->Y1 * scale;
            if (!any) {
                ink.left = l, ink.right = r, ink.top = t, ink.bottom = b;
                any = true;
            } else {
                ink.left = std::min(ink.left, l), ink.right = std::max(ink.right, r);
                ink.top = std::min(ink.top, t), ink.bottom = std::max(ink.bottom, b);
            }
        }
        x += glyph->AdvanceX * scale;
    }
    ink.advance = x;
    return ink;
}

}  // namespace sdl
