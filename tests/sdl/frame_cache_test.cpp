// frame_cache_test.cpp: what the frame cache redraws, and that a cached window shows exactly
// what a window drawn in full shows.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "art/game_art.h"
#include "platform/backend/sdl/frame_cache.h"
#include "platform/backend/sdl/gl_flavour.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui_layout.h"
#include "platform/engine/ui_pointer.h"
#include "scenes/scene_builders.h"

namespace {

// The game's look, as the window draws it.
const art::GameArt kGameArt;

// The hash stands for what is drawn and the box for where. A test changes a piece by giving it a
// new number, as 2 becomes 22.
sdl::DrawPiece piece(std::uint64_t hash, float x0, float y0, float x1, float y1) { return {hash, {x0, y0, x1, y1}}; }

// Pieces are matched as a multiset: whatever is left unpaired on either side is damage. The limit
// of 4 passed below is not reached by these cases.
TEST(FrameDamage, OnlyWhatOneFrameHasAndTheOtherHasNot) {
    const std::vector<sdl::DrawPiece> frame{piece(1, 0, 0, 100, 100), piece(2, 200, 0, 300, 50),
                                            piece(3, 0, 200, 50, 250)};
    struct Case {
        const char* what;
        std::vector<sdl::DrawPiece> after;
        std::vector<sdl::DamageRect> damage;
    };
    // In the moved case the old box spans x 200 to 300 and the new one 210 to 310. They overlap,
    // so one rectangle from 200 to 310 is expected. A duplicate counts separately: one of the two
    // equal pieces finds a partner and the other is damage.
    const std::vector<Case> cases{
        {"the same frame", frame, {}},
        {"one piece moved: where it was and where it is",
         {frame[0], piece(22, 210, 0, 310, 50), frame[2]},
         {{200, 0, 310, 50}}},
        {"a piece gone", {frame[0], frame[2]}, {{200, 0, 300, 50}}},
        {"a piece drawn twice where it was once", {frame[0], frame[1], frame[1], frame[2]}, {{200, 0, 300, 50}}},
        {"two far apart changes stay two rectangles",
         {piece(11, 0, 0, 100, 100), frame[1], piece(33, 0, 200, 50, 250)},
         {{0, 0, 100, 100}, {0, 200, 50, 250}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto damage = sdl::damageBetween(frame, c.after, 4);
        // The count is asserted so that the indexing below stays in range. The rectangles are
        // compared in order, so the order damageBetween returns them in is part of what is tested.
        ASSERT_EQ(damage.size(), c.damage.size());
        for (std::size_t i = 0; i < damage.size(); ++i) {
            EXPECT_FLOAT_EQ(damage[i].x0, c.damage[i].x0);
            EXPECT_FLOAT_EQ(damage[i].y0, c.damage[i].y0);
            EXPECT_FLOAT_EQ(damage[i].x1, c.damage[i].x1);
            EXPECT_FLOAT_EQ(damage[i].y1, c.damage[i].y1);
        }
    }
}

// Six pieces change where they stand, at x = 0, 100 and so on to 500, each 10 wide. Six rectangles
// exceed the limit of 4, so one from 0 to 510 is expected.
TEST(FrameDamage, TooManyRectanglesBecomeTheirUnion) {
    std::vector<sdl::DrawPiece> before, after;
    for (int i = 0; i < 6; ++i) {
        const float x = 100.0f * static_cast<float>(i);
        before.push_back(piece(static_cast<std::uint64_t>(i), x, 0, x + 10, 10));
        after.push_back(piece(static_cast<std::uint64_t>(100 + i), x, 0, x + 10, 10));
    }
    const auto damage = sdl::damageBetween(before, after, 4);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_FLOAT_EQ(damage[0].x0, 0);
    EXPECT_FLOAT_EQ(damage[0].x1, 510);
}

// The same drawing at another place in the buffers (something earlier grew) is the same piece.
TEST(FrameDamage, PiecesDoNotDependOnWhereTheyLieInTheBuffers) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing is written next to the tests
    io.DisplaySize = ImVec2(400, 300);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // AddDrawCmd gives the green rectangle a command of its own. With the extra square drawn
    // first, the green one's vertices and indices start further along in the buffers while its
    // shape stays the same.
    auto frame = [](bool extra) {
        ImGui::NewFrame();
        ImDrawList& d = *ImGui::GetBackgroundDrawList();
        d.AddDrawCmd();
        if (extra) d.AddRectFilled(ImVec2(0, 0), ImVec2(10, 10), IM_COL32(255, 0, 0, 255));
        d.AddDrawCmd();
        d.AddRectFilled(ImVec2(100, 100), ImVec2(200, 150), IM_COL32(0, 255, 0, 255), 8.0f);
        ImGui::Render();
        return sdl::drawPieces(*ImGui::GetDrawData());
    };
    const auto plain = frame(false);
    const auto grown = frame(true);
    ImGui::DestroyContext();
    const auto damage = sdl::damageBetween(plain, grown, 4);
    ASSERT_EQ(damage.size(), 1u);  // only the new red square
    // The square is 10 pixels wide; the bound of 12 leaves room for its antialiased rim and still
    // excludes the green rectangle, which starts at 100.
    EXPECT_LE(damage[0].x1, 12.0f);
    EXPECT_LE(damage[0].y1, 12.0f);
}

// One run of the real game in an offscreen window: the pixels of the frames it shows.
std::vector<std::vector<std::uint8_t>> runMenus(bool fullRedraw) {
    // SDL reads these variables when it initialises, so they have to be set before the backend
    // opens. The last argument overwrites values already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::World world;
    world.errorSink = [](const std::string&) {};
    scenes::registerGameScenes(world);
    sdl::WindowOptions options;
    options.art = &kGameArt;
    options.width = 640;
    options.height = 360;
    options.scripted = true;
    // The one setting in which the two runs differ, so a differing pixel comes down to the cache.
    options.fullRedraw = fullRedraw;
    std::ostringstream err;
    std::string error;
    auto backend = sdl::SdlBackend::open(world, options, err, error);
    // An empty result means that no window could be opened; the test below skips when both runs
    // say so.
    if (!backend) return {};
    world.loadSceneNow(0);
    std::vector<std::vector<std::uint8_t>> shots;
    // A failed read adds no shot, so the list can come out shorter. The test compares the lengths
    // before it compares the pixels.
    auto shoot = [&] {
        backend::FrameDriver::Pixels p;
        std::string why;
        if (backend->readPixels(0, 0, world.screenWidth(), world.screenHeight(), p, why)) shots.push_back(p.rgb);
    };
    auto tapObject = [&](std::string_view name) {
        // Taps the first object of that name, and does nothing if there is none or it has no
        // rectangle on the screen. The position is worked out now and copied, while the tap itself
        // waits for the next input step.
        auto found = world.findAll(name);
        if (found.empty()) return;
        if (auto r = engine::screenRectOf(world, *found.front())) {
            engine::Vec2 at = r->center();
            world.atNextInputStep([&world, at] { world.service<engine::UiPointer>().tap(at); });
        }
    };
    // The splash, the menu's opening, the developer overlay (an ImGui window of its own), the
    // shop: fades, typing, pulses, panels.
    for (int f = 1; f <= 420; ++f) {
        // The events are queued before runFrame. The key comes at frame 200, so the shots from 210
        // on follow it, and those from 270 on follow the tap on the play button.
        if (f == 200) {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_F1;
            SDL_PushEvent(&key);
        }
        if (f == 260) tapObject("playMainMenuButton");
        if (f == 330) tapObject("SelectGunButton[3]");
        backend->runFrame();
        // 420 frames at one shot in 30 give 14 shots.
        if (f % 30 == 0) shoot();
    }
    return shots;
}

TEST(FrameCacheWindow, ShowsExactlyWhatAFullRedrawShows) {
    const auto cached = runMenus(false);
    const auto full = runMenus(true);
    // Skips only when both runs are empty. If just one opened its window, the length check below
    // fails.
    if (cached.empty() && full.empty())
        GTEST_SKIP() << "no offscreen " << sdl::gl::kInfo.name << " context on this machine";
    ASSERT_EQ(cached.size(), full.size());
    ASSERT_FALSE(cached.empty());
    for (std::size_t i = 0; i < cached.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(30 * (i + 1)));
        ASSERT_EQ(cached[i].size(), full[i].size());
        // Counts differing colour bytes rather than stopping at the first, so a failure tells a
        // stray pixel from a whole region.
        std::size_t differing = 0;
        for (std::size_t k = 0; k < cached[i].size(); ++k)
            if (cached[i][k] != full[i][k]) ++differing;
        EXPECT_EQ(differing, 0u);
    }
}

}  // namespace
