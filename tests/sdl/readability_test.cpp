// What a player on a small phone must make out. Every screen and every panel a player can open,
// on the small phones the game is laid out for, in CSS pixels as a phone's browser reports them
// (a 740 x 360 phone at three device pixels each draws the same picture three times as fine, so
// its millimetres are these pixels'): each control a thumb presses is at least 44 x 44 px, and
// each text is at least 12 px tall as the renderer fits it into its rectangle (after any
// shrinking). And the crosshair leaves a distant soldier in sight.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "art/game_art.h"
#include "menus/level_selection_new.h"
#include "menus/weapons_selection.h"
#include "mission/game_over.h"
#include "platform/backend/sdl/font_library.h"
#include "platform/backend/sdl/interface_renderer.h"
#include "platform/backend/sdl/sprite_drawer.h"
#include "platform/engine/input_control.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layout.h"
#include "platform/engine/world.h"
#include "platform/fps/player_camera.h"
#include "platform/fps/player_damage_handler.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "scenes/scene_builders.h"
#include "tests/support/world_steps.h"

namespace {

// The game's look, as the window draws it.
const art::GameArt kGameArt;

namespace keys = progress::keys;
namespace names = progress::scenes;

constexpr int kWidth = 800, kHeight = 480;
constexpr float kThumb = 44;     // screen pixels: the smallest target a thumb hits reliably
constexpr float kSmallest = 12;  // screen pixels: the smallest font size read at arm's length
constexpr float kSlack = 0.01f;

// The renderer with its fonts baked for a screen, in one ImGui frame with no GPU behind it: the
// draw lists are only read.
class Gui {
public:
    explicit Gui(int width = kWidth, int height = kHeight) : renderer_(err_, &kGameArt) {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
        io.DeltaTime = 1.0f / 60;
        renderer_.prepareFonts(engine::canvasScaleFor(width, height).scale);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ImGui::NewFrame();
    }
    ~Gui() {
        ImGui::EndFrame();
        ImGui::DestroyContext(context_);
    }
    ImDrawList& draw() { return *ImGui::GetBackgroundDrawList(); }
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    // The font size (em, screen pixels) the label is drawn at.
    float drawnSize(const engine::UiNode& node, const engine::Text& text) const {
        if (text.role == engine::FontRole::Icon) return static_cast<float>(text.fontSize) * node.scale.y;
        const sdl::FittedText fit = renderer_.fitLabel(node, text, text.text);
        return fit.pixelSize / renderer_.fonts().emToPixels(text.role);
    }

private:
    std::ostringstream err_;
    sdl::InterfaceRenderer renderer_;
    ImGuiContext* context_ = nullptr;
};

struct Game {
    engine::World world;
    std::vector<std::string> errors;

    explicit Game(int width = kWidth, int height = kHeight) {
        world.errorSink = [this](const std::string& line) { errors.push_back(line); };
        scenes::registerGameScenes(world);
        world.setScreenSize(width, height);
    }
    void open(std::string_view scene) {
        ASSERT_TRUE(world.loadSceneNow(scene)) << scene;
        frames(2);
    }
    void frames(int n) { test_support::runFrames(world, n); }
    void seconds(double s) { test_support::runSeconds(world, s); }
    engine::GameObject& object(std::string_view name) { return test_support::onlyObject(world, name); }
    void press(std::string_view name) {
        ASSERT_TRUE(test_support::pressButton(world, name)) << name << " cannot be pressed";
        frames(2);
    }
    template <class T>
    T& controller(std::string_view object) {
        return *this->object(object).getComponent<T>();
    }
    // The mission at `level`, through its briefing (and level 1's intro flight) into play.
    void play(int level) {
        world.settings().writeInt(keys::Level, level);
        world.settings().writeInt(keys::UnlockedLevel, level);
        world.settings().writeInt(keys::Vehicle, 1);
        open(names::GamePlay);
        if (level == 1) press("skipIntroButton");
        seconds(2.25);
        press("startbtn");
    }
    void results(std::string_view outcome) {
        world.settings().writeText(keys::GameOver, outcome);
        world.settings().writeInt(keys::Level, 4);
        world.settings().writeInt(keys::UnlockedLevel, 4);
        world.settings().writeInt(keys::TotalEarning, 123456);
        world.settings().writeInt(keys::Time, 95);
        open(names::GameOver);
    }
};

struct View {
    std::string name;
    std::function<void(Game&)> reach;
    std::string shows;  // what the view is for: it must be on screen once reached
};

void PrintTo(const View& v, std::ostream* os) { *os << v.name; }

menus::WeaponsSelection& shop(Game& g) { return g.controller<menus::WeaponsSelection>("WeaponsSelection"); }
menus::LevelSelectionNew& levels(Game& g) { return g.controller<menus::LevelSelectionNew>("LevelSelectionNew"); }

std::vector<View> views() {
    const auto home = [](Game& g) { g.open(names::GunSelection); };
    const auto then = [](std::function<void(Game&)> first, std::function<void(Game&)> next) {
        return [first, next](Game& g) {
            first(g);
            next(g);
            g.frames(2);
        };
    };
    const auto inPlay = [](int level) { return [level](Game& g) { g.play(level); }; };
    return {
        {"splash", [](Game& g) { g.open(names::Splash); }, "title"},
        {"home", home, "playMainMenuButton"},
        {"home_settings", then(home, [](Game& g) { shop(g).SettingOn(); }), "SettingOfff"},
        {"home_free_coins", then(home, [](Game& g) { shop(g).MainMenuPlus(); }), "FreeCashButton"},
        {"home_exit_prompt", then(home, [](Game& g) { g.world.input().pressBack(); }), "YesButton"},
        {"shop", then(home, [](Game& g) { shop(g).playMainMenu(); }), "selectButton"},
        {"shop_gun_to_buy",
         then(home,
              [](Game& g) {
                  shop(g).playMainMenu();
                  g.frames(1);
                  shop(g).SelectGun(3);
              }),
         "BuyButton"},
        {"levels", [](Game& g) { g.open(names::LevelSelection); }, "playButton"},
        {"levels_locked_level",
         [](Game& g) {
             g.open(names::LevelSelection);
             levels(g).LoadLevel(2);
             g.frames(2);
         },
         "lock[1]"},
        {"levels_free_coins",
         [](Game& g) {
             g.open(names::LevelSelection);
             levels(g).LevelSelectionPlus();
             g.frames(2);
         },
         "watchVideoButton"},
        {"levels_rate_prompt",
         [](Game& g) {
             g.open(names::LevelSelection);
             levels(g).RateUsPanelShow();
             g.frames(2);
         },
         "laterButton"},
        {"mission_intro",
         [](Game& g) {
             g.world.settings().writeInt(keys::Level, 1);
             g.open(names::GamePlay);
         },
         "skipIntroButton"},
        {"mission_briefing",
         [](Game& g) {
             g.world.settings().writeInt(keys::Level, 2);
             g.open(names::GamePlay);
             g.seconds(2.25);
         },
         "startbtn"},
        {"level1_in_play", inPlay(1), "tutorialskip"},
        {"level1_how_to_play", then(inPlay(1), [](Game& g) { g.press("howtoPlayButton"); }), "howtoplayimg"},
        {"level2_in_play", inPlay(2), "Fire"},
        {"level30_in_play", inPlay(30), "Fire"},
        {"pause_card", then(inPlay(2), [](Game& g) { g.press("pauseButton"); }), "aimAssistButton"},
        {"exit_prompt", then(inPlay(2), [](Game& g) { g.world.input().pressBack(); }), "yesButton"},
        {"revive_offer",
         then(inPlay(2),
              [](Game& g) {
                  auto* damage = g.object("player").getComponent<fps::PlayerDamageHandler>();
                  damage->damage(damage->maxHealth + 1);
              }),
         "spendMoneyButton"},
        {"revive_short_of_coins",
         then(inPlay(2),
              [](Game& g) {
                  auto* damage = g.object("player").getComponent<fps::PlayerDamageHandler>();
                  damage->damage(damage->maxHealth + 1);
                  g.frames(2);
                  g.world.settings().writeInt(keys::TotalEarning, 0);
                  g.press("spendMoneyButton");
              }),
         "rebirthCashLine"},
        {"mission_complete",
         then(inPlay(2),
              [](Game& g) {
                  // Where the kill hook's tween brings the win panels down.
                  g.object("missionComplete").rect()->anchoredPosition = {};
                  g.object("welplayed").rect()->anchoredPosition = {};
              }),
         "welplayedTitle"},
        {"ad_break", then(inPlay(2), [](Game& g) { g.object("adsbreak").show(); }), "adsbreakLine"},
        {"loading", then(inPlay(2), [](Game& g) { g.object("loading").show(); }), "loadingLine"},
        {"results_won", [](Game& g) { g.results(progress::game_over::LevelCompleted); }, "nextButton"},
        {"results_killed", [](Game& g) { g.results(progress::game_over::Crash); }, "crashTitle"},
        {"results_time_up", [](Game& g) { g.results(progress::game_over::TimeUp); }, "timeUpTitle"},
    };
}

struct Screen {
    int width, height;
    const char* name;
};
// An old 5:3 phone, and the browser's landscape phones: 16:9, 2.06:1 and 2.16:1, 360 and 390 px tall.
constexpr Screen kScreens[] = {
    {800, 480, "phone_800x480"}, {640, 360, "phone_640x360"}, {740, 360, "phone_740x360"}, {844, 390, "phone_844x390"}};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

bool onScreen(const engine::Rect& r, const Screen& s) {
    return r.x < static_cast<float>(s.width) && r.y < static_cast<float>(s.height) && r.x + r.width > 0 &&
           r.y + r.height > 0 && r.width > 0 && r.height > 0;
}

class SmallScreen : public testing::TestWithParam<std::tuple<View, Screen>> {};

TEST_P(SmallScreen, ControlsTakeAThumbAndTextsAreReadable) {
    const auto& [view, screen] = GetParam();
    const Gui fonts(screen.width, screen.height);
    Game g(screen.width, screen.height);
    view.reach(g);
    const engine::UiLayout layout = engine::UiLayout::compute(g.world, screen.width, screen.height);
    const engine::UiNode* shown = layout.find(g.object(view.shows));
    ASSERT_TRUE(shown && onScreen(shown->rect, screen)) << view.shows << " is not on view";
    int texts = 0;
    for (const engine::UiNode& node : layout.nodes()) {
        if (!onScreen(node.rect, screen)) continue;  // waiting out of sight, or scrolled away
        const engine::GameObject& o = *node.object;
        const auto* button = o.getComponent<engine::Button>();
        const auto* control = o.getComponent<engine::InputControl>();
        if ((button && button->enabled()) || (control && control->enabled())) {
            EXPECT_TRUE(node.rect.width + kSlack >= kThumb && node.rect.height + kSlack >= kThumb)
                << o.name << " is " << node.rect.width << " x " << node.rect.height << " px";
        }
        const auto* text = o.getComponent<engine::Text>();
        if (text && text->enabled() && !text->text.empty() && text->color.a > 0) {
            ++texts;
            const float size = fonts.drawnSize(node, *text);
            EXPECT_GE(size + kSlack, kSmallest)
                << o.name << " \"" << text->text << "\" is drawn " << size << " px tall";
        }
    }
    EXPECT_GT(texts, 0) << "the view shows nothing to read";
    EXPECT_TRUE(g.errors.empty()) << g.errors.front();
}

INSTANTIATE_TEST_SUITE_P(EveryView, SmallScreen,
                         testing::Combine(testing::ValuesIn(views()), testing::ValuesIn(kScreens)),
                         [](const testing::TestParamInfo<std::tuple<View, Screen>>& p) {
                             return std::get<0>(p.param).name + "_" + std::get<1>(p.param).name;
                         });

// Aimed at the middle of a soldier 40 m away, at the player's usual field of view, nothing of the
// crosshair lies over the soldier, on the four screens players have and the small phone; and
// the crosshair stays a small mark, not a frame round half the view.
TEST(Crosshair, ASoldierFortyMetresAwayStaysInSightInItsOpenCentre) {
    constexpr float kDistance = 40;
    constexpr float kSoldierHeight = 1.85f;  // boots to helmet
    constexpr float kSoldierWidth = 0.6f;    // across the shoulders and arms
    constexpr float kPi = 3.14159265f;
    const std::pair<int, int> sizes[] = {{1280, 720}, {2340, 1080}, {1024, 768}, {800, 480}, {1920, 1080}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        Game g(width, height);
        g.play(2);
        const auto* eye = g.object("player").getComponentInChildren<fps::PlayerCamera>();
        ASSERT_NE(eye, nullptr);
        // Pixels per metre at that distance: the vertical field of view spans the screen height.
        const float perMetre =
            static_cast<float>(height) / (2 * kDistance * std::tan(eye->defaultFieldOfView * kPi / 360));
        const float halfHeight = kSoldierHeight * perMetre / 2, halfWidth = kSoldierWidth * perMetre / 2;
        const float cx = static_cast<float>(width) / 2, cy = static_cast<float>(height) / 2;

        const engine::UiLayout layout = engine::UiLayout::compute(g.world, width, height);
        const engine::UiNode* node = layout.find(g.object("hudCrosshair"));
        ASSERT_NE(node, nullptr) << "the crosshair is not shown in play";
        const auto* image = node->object->getComponent<engine::Image>();
        ASSERT_NE(image, nullptr);

        Gui gui(width, height);
        std::ostringstream err;
        sdl::SpriteDrawer sprites(err, &kGameArt);
        sdl::SpriteCanvas canvas;
        canvas.draw = &gui.draw();
        canvas.min = {node->rect.x, node->rect.y};
        canvas.max = {node->rect.x + node->rect.width, node->rect.y + node->rect.height};
        canvas.screenMin = {0, 0};
        canvas.screenMax = {static_cast<float>(width), static_cast<float>(height)};
        canvas.tint = image->color;
        canvas.scale = node->scale.y;
        canvas.name = image->sprite.name;
        sprites.draw(canvas);

        const ImDrawList& d = gui.draw();
        float x0 = cx, x1 = cx, y0 = cy, y1 = cy;
        int seen = 0, over = 0;
        for (int i = 0; i < d.VtxBuffer.Size; ++i) {
            const ImDrawVert& v = d.VtxBuffer[i];
            if ((v.col >> IM_COL32_A_SHIFT) == 0) continue;  // the smoothing's outer fringe
            ++seen;
            x0 = std::min(x0, v.pos.x), x1 = std::max(x1, v.pos.x), y0 = std::min(y0, v.pos.y),
            y1 = std::max(y1, v.pos.y);
            if (std::abs(v.pos.x - cx) < halfWidth && std::abs(v.pos.y - cy) < halfHeight) ++over;
        }
        ASSERT_GT(seen, 0) << "no crosshair was drawn";
        EXPECT_EQ(over, 0) << "the crosshair covers a soldier " << 2 * halfWidth << " x " << 2 * halfHeight << " px";
        EXPECT_NEAR((x0 + x1) / 2, cx, 1.0f) << "the crosshair is centred";
        EXPECT_NEAR((y0 + y1) / 2, cy, 1.0f);
        EXPECT_LE(y1 - y0, 2.5f * 2 * halfHeight) << "the crosshair is " << y1 - y0 << " px tall";
    }
}

}  // namespace
