// The F1 overlay's scene jumps: a developer's session offers a jump to every scene; a player's
// offers none, wherever the player clicks in it, since a jump to the results screen pays the last
// mission's coins again.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <memory>
#include <set>
#include <string>

#include "platform/backend/sdl/dev_overlay.h"
#include "platform/engine/world.h"
#include "platform/store/memory_settings_store.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr const char* kWindow = "Developer  (F1)";
constexpr std::array<const char*, 5> kScenes{"Splash", "Gun Selection", "Level Selection", "Game Play", "Game Over"};

// Dear ImGui without a window: the overlay's frames are built and never drawn.
struct BareImGui {
    BareImGui() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = static_cast<float>(kFrame);
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    ~BareImGui() { ImGui::DestroyContext(); }
    BareImGui(const BareImGui&) = delete;
    BareImGui& operator=(const BareImGui&) = delete;
};

struct OverlaySession {
    std::unique_ptr<engine::World> world =
        std::make_unique<engine::World>(std::make_unique<engine::MemorySettingsStore>());
    std::unique_ptr<sdl::DevOverlay> overlay;
    explicit OverlaySession(bool developer) {
        for (int i = 0; i < static_cast<int>(kScenes.size()); ++i)
            world->registerScene(kScenes[i], i, [](engine::Scene&) {});
        world->loadSceneNow("Gun Selection");
        overlay = std::make_unique<sdl::DevOverlay>(*world, nullptr, developer);
        overlay->toggle();
    }

    void frame(ImVec2 mouse, bool down) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = mouse;
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        overlay->draw(kFrame);
        ImGui::Render();
    }

    // Clicks every few pixels over the overlay's window and gives the scenes its clicks loaded.
    std::set<std::string> clickEverywhere() {
        std::set<std::string> loaded;
        // A new window takes a few frames to fit its contents.
        for (int i = 0; i < 3; ++i) frame({-1, -1}, false);
        const ImGuiWindow* window = ImGui::FindWindowByName(kWindow);
        if (window == nullptr) return loaded;
        const ImRect area = window->Rect();
        for (float y = area.Min.y + 1; y < area.Max.y; y += 3) {
            for (float x = area.Min.x + 1; x < area.Max.x; x += 3) {
                if (!overlay->visible()) overlay->toggle();  // its close box was hit
                frame({x, y}, false);
                frame({x, y}, true);
                frame({x, y}, false);
                if (!world->loadPending()) continue;
                world->runFrame(kFrame);
                if (const engine::Scene* scene = world->activeScene()) loaded.insert(scene->name());
            }
        }
        return loaded;
    }
};

TEST(DevOverlay, OnlyADevelopersSessionOffersSceneJumps) {
    BareImGui imgui;
    {
        OverlaySession player(false);
        EXPECT_EQ(player.clickEverywhere(), std::set<std::string>{});
        EXPECT_EQ(player.world->activeScene()->name(), "Gun Selection");
    }
    {
        OverlaySession developer(true);
        EXPECT_EQ(developer.clickEverywhere(), std::set<std::string>(kScenes.begin(), kScenes.end()));
    }
}

}  // namespace
