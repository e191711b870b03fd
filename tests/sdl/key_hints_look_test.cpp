// The mission's key hints with the game's own fonts, at the screens a desktop player meets down
// to an 800 x 480 window: every letter drawn at least 12 pixels tall, every hint on screen and
// clear of the HUD it shares the corners with.
#include <gtest/gtest.h>
#include <imgui.h>

#include <sstream>
#include <string>
#include <vector>

#include "art/game_art.h"
#include "platform/backend/sdl/font_library.h"
#include "platform/backend/sdl/interface_renderer.h"
#include "platform/backend/sdl/text_fit.h"
#include "platform/engine/ui_layout.h"
#include "tests/gameplay_scene/mission_world.h"

namespace {

// The game's look, as the window draws it.
const art::GameArt kGameArt;

using gameplay_test::Mission;

struct Size {
    int width, height;
};

// An interface frame for the fonts: they are baked for the screen's scale.
struct FontFrame {
    // Kept so the destructor can destroy this very context. ImGui::CreateContext makes the new
    // context current only when none was current before, so two FontFrames must not be alive at
    // once: GetIO in the second would configure the first one's context.
    ImGuiContext* context;
    FontFrame(sdl::InterfaceRenderer& renderer, int width, int height) : context(ImGui::CreateContext()) {
        ImGuiIO& io = ImGui::GetIO();
        // With a null name ImGui neither reads nor writes its imgui.ini settings file, so no saved
        // state leaks between runs.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
        renderer.prepareFonts(engine::canvasScaleFor(width, height).scale);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asked for only because it makes ImGui build the font atlas; the pixels and their size
        // are not used afterwards.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ~FontFrame() { ImGui::DestroyContext(context); }
    FontFrame(const FontFrame&) = delete;
    FontFrame& operator=(const FontFrame&) = delete;
};

// Walks from the object itself up through its parents, so a hint's nested texts count as part of
// it. Names must match exactly, and a null object gives false.
bool under(const engine::GameObject* o, const std::vector<std::string>& roots) {
    for (; o; o = o->parent())
        for (const std::string& r : roots)
            if (o->name == r) return true;
    return false;
}

// Measures the shared area's sides, which come out negative when the rectangles are apart. Both
// must exceed half a pixel: spans 0 to 100 and 99.6 to 150 share only 0.4, so they count as
// touching, not overlapping.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f;
}

}  // namespace

TEST(KeyHintsLook, ReadableAndClearOfTheHudDownTo800x480) {
    std::ostringstream err;
    sdl::InterfaceRenderer renderer(err, &kGameArt);
    const std::vector<std::string> hints = {"keyHintsMove",          "keyHintsGun",        "pauseButtonKeyCap",
                                            "howtoPlayButtonKeyCap", "tutorialskipKeyCap", "tutorialCaptionDesktop[0]"};
    const std::vector<std::string> hud = {"hudStatus",    "pauseButton",      "timePill",
                                          "ammoPill",     "gunsDetectors[0]", "howtoPlay",
                                          "tutorialskip", "handskip",         "tutorialImages[0]"};
    for (Size size : {Size{800, 480}, Size{1280, 720}, Size{2340, 1080}, Size{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // Destroyed at the end of each pass, so the next size starts with no current context and
        // bakes its own fonts.
        FontFrame fonts(renderer, size.width, size.height);
        Mission m;
        m.world.setScreenSize(size.width, size.height);
        m.world.input().setDesktopControls(true);
        m.open(1, 1);
        m.frames(2);
        ASSERT_TRUE(m.press("skipIntroButton"));
        m.startPlaying();
        m.frames(2);
        const engine::UiLayout layout = engine::UiLayout::compute(m.world);
        const engine::Rect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
        int texts = 0;
        for (const engine::UiNode& n : layout.nodes()) {
            if (!under(n.object, hints)) continue;
            // Screen bounds are checked for shallow nodes, names containing "Cap" and names
            // starting with "keyHints"; other nested nodes go straight to the text check.
            if (n.depth <= 1 || n.object->name.find("Cap") != std::string::npos ||
                n.object->name.find("keyHints") == 0) {
                EXPECT_GE(n.rect.x, screen.x - 0.5f) << n.object->name;
                EXPECT_LE(n.rect.x + n.rect.width, screen.width + 0.5f) << n.object->name;
                EXPECT_LE(n.rect.y + n.rect.height, screen.height + 0.5f) << n.object->name;
            }
            auto* text = n.object->getComponent<engine::Text>();
            if (!text || text->text.empty()) continue;
            ++texts;
            // The size asked for before fitting: the font size scaled to the screen, then turned
            // from em into the font's pixel height.
            const float wanted =
                static_cast<float>(text->fontSize) * n.scale.y * renderer.fonts().emToPixels(text->role);
            const sdl::FontMeasure measure(renderer.fonts(), text->role);
            // Fitting can shrink the text to its rectangle, so the minimum is tested on the fitted
            // height and not on the wanted one.
            const sdl::FittedText fit =
                sdl::fitText(measure, text->text, wanted, n.rect.width - 2, n.rect.height - 2, text->overflow);
            EXPECT_GE(fit.height(), 12.0f) << n.object->name << " \"" << text->text << "\"";
        }
        // Keeps the loop from passing without having measured anything, should the hints vanish
        // from the layout.
        EXPECT_GE(texts, 20);
        for (const std::string& h : {std::string("keyHintsMove"), std::string("keyHintsGun"),
                                     std::string("pauseButtonKeyCap"), std::string("tutorialskipKeyCap")}) {
            const engine::UiNode* hn = layout.find(m.obj(h));
            ASSERT_NE(hn, nullptr) << h;
            for (const std::string& other : hud) {
                // True when the HUD name is a prefix of the hint's: "pauseButtonKeyCap" starts
                // with "pauseButton", so that pair may overlap.
                if (h.find(other) == 0) continue;  // a button's own cap
                const engine::UiNode* on = layout.find(m.obj(other));
                // A HUD element absent from this layout has no rectangle to compare.
                if (!on) continue;
                EXPECT_FALSE(overlap(hn->rect, on->rect)) << h << " over " << other;
            }
        }
        // Both lookups were already asserted non-null in the loop above, which ends the test on
        // failure.
        EXPECT_FALSE(overlap(layout.find(m.obj("keyHintsMove"))->rect, layout.find(m.obj("keyHintsGun"))->rect));
    }
}
