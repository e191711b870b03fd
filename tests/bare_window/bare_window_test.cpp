// bare_window_test.cpp: a window given no art still draws: an image is a flat card of its
// colour, a label is text, an advert on show is a plain card with its close button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/ads/simulated_ad_service.h"
#include "platform/backend/sdl/ad_card_state.h"
#include "platform/backend/sdl/gl_flavour.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layout.h"

namespace {

constexpr int kWidth = 640, kHeight = 360;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class BareWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        world.errorSink = [](const std::string&) {};
        world.registerScene("Bare", 0, [this](engine::Scene& scene) {
            engine::GameObject& image = scene.createUi("image");
            image.rect()->anchoredPosition = {-400, 0, 0};
            image.rect()->size = {600, 400};
            auto& picture = image.addComponent<engine::Image>();
            picture.sprite = engine::Texture{"panel", 64, 64};
            picture.color = {0.8f, 0.1f, 0.1f, 1};
            engine::GameObject& label = scene.createUi("label");
            label.rect()->anchoredPosition = {450, 0, 0};
            label.rect()->size = {700, 300};
            auto& text = label.addComponent<engine::Text>();
            text.text = "HELLO";
            text.fontSize = 160;
            text.color = {0.1f, 0.9f, 0.2f, 1};
        });
        sdl::WindowOptions options;  // no art
        options.width = kWidth;
        options.height = kHeight;
        options.scripted = true;
        std::string error;
        backend = sdl::SdlBackend::open(world, options, err, error);
        if (!backend) GTEST_SKIP() << "no offscreen " << sdl::gl::kInfo.name << " context: " << error;
        world.loadSceneNow("Bare");
    }

    // The frame's pixels inside an object's rectangle, shrunk by `inset` on each side.
    backend::FrameDriver::Pixels pixelsOf(std::string_view name, int inset) {
        const auto rect = engine::screenRectOf(world, *world.findAll(name).front());
        backend::FrameDriver::Pixels p;
        std::string why;
        EXPECT_TRUE(rect.has_value());
        if (!rect) return p;
        EXPECT_TRUE(backend->readPixels(static_cast<int>(rect->x) + inset, static_cast<int>(rect->y) + inset,
                                        static_cast<int>(rect->width) - 2 * inset,
                                        static_cast<int>(rect->height) - 2 * inset, p, why))
            << why;
        return p;
    }
    Rgb at(int x, int y) {
        backend::FrameDriver::Pixels p;
        std::string why;
        EXPECT_TRUE(backend->readPixels(x, y, 1, 1, p, why)) << why;
        return p.rgb.size() >= 3 ? Rgb{p.rgb[0], p.rgb[1], p.rgb[2]} : Rgb{};
    }

    std::ostringstream err;
    engine::World world;
    std::unique_ptr<sdl::SdlBackend> backend;
};

int count(const backend::FrameDriver::Pixels& p, bool (*pick)(Rgb)) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3)
        if (pick({p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]})) ++n;
    return n;
}

TEST_F(BareWindow, AnImageIsAFlatCardOfItsColourAndALabelIsText) {
    for (int i = 0; i < 3; ++i) backend->runFrame();
    // The whole card inside its rounded corners is the image's own colour, unshaded: no art
    // painted a panel there.
    const auto image = pixelsOf("image", 8);
    ASSERT_FALSE(image.rgb.empty());
    const int pixels = image.width * image.height;
    EXPECT_EQ(count(image, [](Rgb c) { return c.r == 204 && c.g == 26 && c.b == 26; }), pixels);
    // The label's letters show in its colour.
    const auto label = pixelsOf("label", 0);
    const int ink = count(label, [](Rgb c) { return c.g > 180 && c.r < 80; });
    EXPECT_GT(ink, label.width * label.height / 50);
    EXPECT_LT(ink, label.width * label.height / 2);
    // Said once, however many frames draw images.
    const std::string log = err.str();
    const std::string line = "no game art was given: images are drawn as flat cards\n";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << log;
}

TEST_F(BareWindow, AnAdvertOnShowIsAPlainCardWithItsCloseButton) {
    ads::SimulatedAdConfig config;
    config.autofill = false;
    ads::SimulatedAdService service(config);
    service.setInitialised(true);
    service.setReady(ads::AdKind::Interstitial, ads::Network::AdMob, true);
    backend->setAdService(&service);
    backend->runFrame();
    const Rgb before = at(4, 4);
    ASSERT_TRUE(service.showInterstitial(ads::Network::AdMob, ads::defaultPlacement()));
    backend->runFrame();

    const sdl::CardLayout l = sdl::cardLayout(engine::canvasScaleFor(kWidth, kHeight));
    // The game under the card is dimmed; the card is plain slate; its close button is a ring
    // until the card can be closed.
    const Rgb corner = at(4, 4);
    EXPECT_LT(corner.r + corner.g + corner.b, before.r + before.g + before.b);
    const Rgb card = at(static_cast<int>(l.card.x + l.card.width / 2), static_cast<int>(l.card.y + l.card.height / 2));
    EXPECT_EQ(card.r, 28);
    EXPECT_EQ(card.g, 33);
    EXPECT_EQ(card.b, 41);
    const engine::Vec2 close = l.close.center();
    const Rgb hole = at(static_cast<int>(close.x), static_cast<int>(close.y));
    EXPECT_EQ(hole.r, 28) << "the close button is not filled before it works";
    const Rgb rim = at(static_cast<int>(close.x), static_cast<int>(l.close.y + 1));
    EXPECT_GT(rim.r, 200) << "the close button's ring";

    // Once it can be closed the button is whole.
    service.step(sdl::kInterstitialCloseDelay + 0.1);
    backend->runFrame();
    EXPECT_GT(at(static_cast<int>(close.x), static_cast<int>(close.y)).r, 200);
}

}  // namespace
