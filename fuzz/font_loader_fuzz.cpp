// font_loader_fuzz.cpp: any bytes as each of the game's font files, read by the font library as
// the game reads its faces, then baked into Dear ImGui's atlas with FreeType at a large window's
// scale and measured. A damaged font must give lines on the error stream and a usable atlas,
// never a crash; and every glyph that was baked must fit the baker's buffer, as the font check
// promised when it let the face through.
#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/backend/sdl/font_library.h"

namespace {

namespace fs = std::filesystem;

const fs::path& fontFile() {
    static const fs::path file = [] {
        std::string pattern = (fs::temp_directory_path() / "squad-font-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern) / "font.ttf";
    }();
    return file;
}

// Dear ImGui's FreeType baker puts each glyph's bitmap, four bytes a pixel, in a 256 KiB buffer.
constexpr float kBakerBufferPixels = 256.0f * 1024 / 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(fontFile(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    sdl::FontFiles files;
    files.display = files.body = files.icon = fontFile().string();
    files.fallback = files.fallbackBold = "/nonexistent/fallback.ttf";
    std::ostringstream err;
    sdl::FontLibrary fonts(err, files);
    // Baking ImGui's own font in every slot only takes time.
    if (fonts.file(engine::FontRole::Body).empty() && !fonts.hasIconFont()) return 0;

    ImGuiContext* context = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    // The scale of a 3840 x 2160 window: the largest titles reach the largest bake.
    fonts.prepare(2.0f);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    if (!pixels || w <= 0 || h <= 0) __builtin_trap();
    for (const ImFont* font : ImGui::GetIO().Fonts->Fonts)
        for (const ImFontGlyph& g : font->Glyphs)
            if ((g.X1 - g.X0) * (g.Y1 - g.Y0) > kBakerBufferPixels) __builtin_trap();
    for (engine::FontRole role :
         {engine::FontRole::Title, engine::FontRole::Body, engine::FontRole::Figure, engine::FontRole::Icon}) {
        const ImFont* font = fonts.font(role, 1000);
        if (!font) __builtin_trap();
        const sdl::FontMeasure measure(fonts, role);
        const std::string text = role == engine::FontRole::Icon ? *sdl::FontLibrary::iconGlyph(engine::kIconGear)
                                                                : std::string("MISSION COMPLETE 12,500 \xE2\x80\x94");
        if (!(measure.measure(text, 64).advance >= 0)) __builtin_trap();
    }
    ImGui::DestroyContext(context);
    return 0;
}
