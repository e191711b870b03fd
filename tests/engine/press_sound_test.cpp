// A button press sounds the press clip once, however it was pressed, and never on top of a
// click its own operation already played.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/engine/audio.h"
#include "platform/engine/operations.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_pointer.h"
#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A screen whose operations click in each of the ways the game's screens do, or not at all.
class Screen : public Behaviour<Screen> {
public:
    static constexpr std::string_view kClassName = "Screen";
    AudioSource* clickSource = nullptr;

    void listOperations(Operations& ops) override {
        ops.add("Quiet", [] {});
        ops.add("RestartsItsClick", [this] { clickSource->play(); });
        ops.add("PlaysItsClickOnce", [this] {
            clickSource->playOneShot(std::make_shared<AudioClip>(AudioClip{"click", 0.2f}), 1.0f);
        });
        ops.add("StopsItsClick", [this] { clickSource->stop(); });
        ops.add("PlaysAnotherSound", [this] { world().audio().playOneShot("reload", 1.0f); });
    }
};

long clicksIn(const std::vector<OneShotRequest>& shots) {
    return std::count_if(shots.begin(), shots.end(), [](const OneShotRequest& s) { return s.clip == "click"; });
}

long clickEvents(const AudioSystem& audio) {
    const auto& e = audio.events();
    return std::count_if(e.begin(), e.end(),
                         [](const AudioEvent& a) { return a.clip == "click" && a.kind != AudioEvent::Kind::Stop; });
}

}  // namespace

TEST(PressSound, EveryPressClicksOnceWhateverItsOperationPlays) {
    struct Case {
        const char* operation;
        long queuedClicks;  // one-shots of the click the mixer gets
    };
    const Case cases[] = {
        {"Quiet", 1},              // the press sound stands in
        {"RestartsItsClick", 0},   // the screen's own source clicks: nothing more
        {"PlaysItsClickOnce", 1},  // the screen's own one-shot: not doubled
        {"StopsItsClick", 1},      // a stop is not a click
        {"PlaysAnotherSound", 1},  // another clip is not a click
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        TestWorld t;
        t.world.audio().setPressSound("click", 1.0f);
        auto& screen = t.scene().create("screen").addComponent<Screen>();
        auto& source = t.scene().create("buttonclick").addComponent<AudioSource>();
        source.clip = std::make_shared<AudioClip>(AudioClip{"click", 0.2f});
        screen.clickSource = &source;
        if (std::string(c.operation) == "StopsItsClick") source.play();
        auto& b = t.scene().createUi("button").addComponent<Button>();
        b.bind(screen, c.operation);
        t.frames(1);
        (void)t.world.audio().takeOneShots();
        t.world.audio().clearEvents();

        ASSERT_TRUE(b.click());
        EXPECT_EQ(clickEvents(t.world.audio()), 1);
        const auto shots = t.world.audio().takeOneShots();
        EXPECT_EQ(clicksIn(shots), c.queuedClicks);
        for (const OneShotRequest& s : shots) {
            if (s.clip == "click") {
                EXPECT_EQ(s.category, SoundCategory::Effects);
            }
        }
    }
}

TEST(PressSound, PointerKeysAndEnterClickAndRefusedPressesDoNot) {
    TestWorld t;
    t.world.setScreenSize(1920, 1080);
    auto& screen = t.scene().create("screen").addComponent<Screen>();
    GameObject& o = t.scene().createUi("button");
    o.rect()->size = {300, 120};
    o.addComponent<Image>();
    auto& b = o.addComponent<Button>();
    b.bind(screen, "Quiet");
    b.isDefault = true;
    b.shortcut = "P";
    t.frames(1);
    auto& pointer = t.world.service<UiPointer>();
    auto pressed = [&] {
        const long n = clicksIn(t.world.audio().takeOneShots());
        t.world.audio().clearEvents();
        return n;
    };
    EXPECT_EQ(pressed(), 0);  // no press sound set: silence, the engine names no clip
    t.world.audio().setPressSound("click", 0.5f);
    EXPECT_TRUE(pointer.tap({960, 540}));
    EXPECT_EQ(pressed(), 1);
    EXPECT_TRUE(pointer.pressDefault());
    EXPECT_EQ(pressed(), 1);
    EXPECT_TRUE(pointer.pressShortcut("p"));
    EXPECT_EQ(pressed(), 1);
    pointer.down(UiPointer::kMouse, {960, 540});
    EXPECT_EQ(pressed(), 0);  // it clicks when let go over the button, as the click does
    pointer.up(UiPointer::kMouse, {10, 10});
    EXPECT_EQ(pressed(), 0);  // let go elsewhere: no click, no sound
    b.interactable = false;
    EXPECT_FALSE(b.click());
    EXPECT_EQ(pressed(), 0);
}
