// Damaged copies of the game's own fonts: each gives one line naming the file and what is wrong
// with it, and the game draws with the fallback, never a crash or an assertion in the baker.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "art/game_art.h"
#include "platform/backend/sdl/font_library.h"
#include "platform/backend/sdl/interface_renderer.h"
#include "platform/engine/ui_layout.h"
#include "tests/engine/recorder.h"

namespace {

// The game's look, as the window draws it.
const art::GameArt kGameArt;

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty vector rather than an error, which the test below
// checks for. The stream-buffer iterators take every byte as it is, whitespace included.
Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Font files store numbers with the highest byte first: 00 00 01 2C reads as 300. The widening to
// unsigned keeps a high first byte from being shifted into an int's sign bit. All four bytes must
// lie inside d; nothing checks that here.
unsigned be32(const Bytes& d, std::size_t at) {
    return (unsigned{d[at]} << 24) | (unsigned{d[at + 1]} << 16) | (unsigned{d[at + 2]} << 8) | d[at + 3];
}

// Every byte of one table (found through the table directory) set to 0xFF.
Bytes fillTable(Bytes d, const char* tag) {
    // The table count is a 16-bit number at byte 4. The header takes 12 bytes and each directory
    // record 16, so record 2 starts at 12 + 32 = 44.
    const unsigned tables = (unsigned{d[4]} << 8) | d[5];
    for (unsigned i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * std::size_t{i};
        // Tags are four bytes with no terminator, so shorter names need their padding: "CFF " is
        // written with a space.
        if (std::memcmp(&d[record], tag, 4) != 0) continue;
        // A record holds the tag, a checksum, the offset from the start of the file and the
        // length, four bytes each.
        const std::size_t offset = be32(d, record + 8), length = be32(d, record + 12);
        // Only the table's content changes. The directory still describes it correctly, so the
        // damage can be noticed only by looking into the table.
        std::fill(d.begin() + static_cast<std::ptrdiff_t>(offset),
                  d.begin() + static_cast<std::ptrdiff_t>(offset + length), 0xFF);
        return d;
    }
    // The bytes go back unchanged, which the comparison with the original in the test then catches
    // as well.
    ADD_FAILURE() << "no " << tag << " table";
    return d;
}

// One byte in a hundred changed, at places in the tables (past the directory, which the first
// check reads) and to values a fixed seed picks.
Bytes changePercent(Bytes d) {
    // The standard fixes this generator's sequence for a given seed, so every run damages the same
    // places and a failure can be repeated.
    std::mt19937 pick(20270103);
    const std::size_t start = 12 + 16 * ((std::size_t{d[4]} << 8) | d[5]);
    // A file of 50,000 bytes gets 500 changes, and one under 100 bytes still gets one.
    const std::size_t changes = std::max<std::size_t>(1, d.size() / 100);
    // The XOR value runs from 1 to 255 and is never 0, so each step really alters its byte. A
    // place can be picked twice, so slightly fewer bytes may end up different.
    for (std::size_t i = 0; i < changes; ++i)
        d[start + pick() % (d.size() - start)] ^= static_cast<unsigned char>(1 + pick() % 255);
    return d;
}

Bytes truncated(Bytes d) {
    // The directory at the front survives, but tables in the last third now lie beyond the end:
    // 90,000 bytes become 60,000.
    d.resize(d.size() * 2 / 3);
    return d;
}

enum class Slot { Display, Body, Icon };

struct Case {
    const char* what;
    Slot slot;
    std::function<Bytes(Bytes)> damage;
    const char* reason;  // words the line must hold about what is wrong; empty: any words
};

// Returns a reference into files, so assigning to it points that one slot at another file. It is
// valid only as long as files is.
std::string& slotPath(sdl::FontFiles& files, Slot slot) {
    return slot == Slot::Display ? files.display : slot == Slot::Body ? files.body : files.icon;
}

// Bakes the atlas for a 1280 x 720 window and draws a label of each role: whether anything was drawn
// for every one.
bool drawsEveryRole(sdl::InterfaceRenderer& renderer) {
    testing_support::TestWorld tw;
    tw.world.setScreenSize(1280, 720);
    bool all = true;
    // Each role gets its own label and ImGui context, so geometry drawn for one cannot hide that
    // another drew nothing.
    for (engine::FontRole role : {engine::FontRole::Title, engine::FontRole::Body, engine::FontRole::Icon}) {
        auto& t = tw.scene().createUi("label").addComponent<engine::Text>();
        t.role = role;
        t.text = role == engine::FontRole::Icon ? std::string(engine::kIconStar) : "Fallback 12";
        t.gameObject().rect()->size = {400, 100};
        // ImGui makes a new context current only when there is none, so the one from the previous
        // round must have been destroyed first.
        ImGuiContext* context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.0f / 60;
        // The fonts must be in the atlas before NewFrame, and asking for the texture data builds
        // it if that has not been done yet.
        renderer.prepareFonts(engine::canvasScaleFor(1280, 720).scale);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
        ImGui::NewFrame();
        ImDrawList& draw = *ImGui::GetBackgroundDrawList();
        // The vertex count before drawing; any growth past it means the label produced geometry.
        const int from = draw.VtxBuffer.Size;
        renderer.drawInterface(tw.world, engine::UiLayout::compute(tw.world), draw);
        // Collected rather than returned at once, so every role is tried and each context is still
        // taken down.
        all = all && pixels && draw.VtxBuffer.Size > from;
        ImGui::EndFrame();
        ImGui::DestroyContext(context);
        // The labels stay in the world, so this one is hidden to keep it out of the next role's
        // count.
        t.gameObject().hide();
    }
    return all;
}

TEST(DamagedFont, IsNamedWithWhatIsWrongAndTheFallbackDraws) {
    const sdl::FontFiles own = sdl::FontFiles::forThisProgram();
    // Four kinds of damage for each of the three fonts. The display font keeps its outlines in
    // "CFF ", the other two in "glyf". The 1 % rows leave the reason empty because scattered
    // changes do not point to one table, and a search for an empty string always succeeds.
    const Case cases[] = {
        {"icons, character map filled", Slot::Icon, [](Bytes d) { return fillTable(std::move(d), "cmap"); },
         "character map"},
        {"icons, outlines filled", Slot::Icon, [](Bytes d) { return fillTable(std::move(d), "glyf"); }, "glyph"},
        {"icons, 1 % changed", Slot::Icon, changePercent, ""},
        {"icons, truncated", Slot::Icon, truncated, "past the end of the file"},
        {"display, character map filled", Slot::Display, [](Bytes d) { return fillTable(std::move(d), "cmap"); },
         "character map"},
        {"display, CFF filled", Slot::Display, [](Bytes d) { return fillTable(std::move(d), "CFF "); }, "damaged"},
        {"display, 1 % changed", Slot::Display, changePercent, ""},
        {"display, truncated", Slot::Display, truncated, "past the end of the file"},
        {"body, character map filled", Slot::Body, [](Bytes d) { return fillTable(std::move(d), "cmap"); },
         "character map"},
        {"body, outlines filled", Slot::Body, [](Bytes d) { return fillTable(std::move(d), "glyf"); }, "glyph"},
        {"body, 1 % changed", Slot::Body, changePercent, ""},
        {"body, truncated", Slot::Body, truncated, "past the end of the file"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so exactly one font is damaged at a time.
        sdl::FontFiles files = own;
        std::string& path = slotPath(files, c.slot);
        const Bytes original = readBytes(path);
        ASSERT_FALSE(original.empty()) << path;
        const Bytes damaged = c.damage(original);
        ASSERT_NE(damaged, original);
        // The right side still reads the original file's name before path is replaced. The running
        // index gives each case its own file, even when several damage the same font.
        path = ::testing::TempDir() + "damaged_" + std::to_string(index++) + "_" +
               std::filesystem::path(path).filename().string();
        // The stream is a temporary that closes at the end of this statement, so all bytes are on
        // disk before the renderer opens the file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));

        std::ostringstream err;
        sdl::InterfaceRenderer renderer(err, files, &kGameArt);
        EXPECT_TRUE(drawsEveryRole(renderer));
        const std::string log = err.str();
        // The fonts are prepared three times, once per role, yet the problem may be reported only
        // once and the intact fonts not at all.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find("font unreadable: " + path + " ("), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        const sdl::FontLibrary& fonts = renderer.fonts();
        // Each slot falls back differently: the display font to the bold fallback, the body font
        // to the regular one, and the icons to shapes that need no font file.
        switch (c.slot) {
            case Slot::Display:
                EXPECT_EQ(fonts.file(engine::FontRole::Title), own.fallbackBold);
                EXPECT_NE(log.find("using " + own.fallbackBold), std::string::npos) << log;
                break;
            case Slot::Body:
                EXPECT_EQ(fonts.file(engine::FontRole::Body), own.fallback);
                EXPECT_NE(log.find("using " + own.fallback), std::string::npos) << log;
                break;
            case Slot::Icon:
                EXPECT_FALSE(fonts.hasIconFont());
                EXPECT_NE(log.find("generated shapes"), std::string::npos) << log;
                break;
        }
    }
}

}  // namespace
