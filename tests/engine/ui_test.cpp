// Interface and sound models keep their values in range and act only when they may.
#include <gtest/gtest.h>

#include "platform/engine/audio.h"
#include "platform/engine/ui.h"
#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::Recorder;
using testing_support::TestWorld;

// Checks the values and rules kept by interface and sound components: amounts are clamped as they
// are set, clicks and playback are refused while the object is hidden, and mesh effects get to
// change a text's vertices. Each test attaches components to objects in its own TestWorld and
// reads the state straight back, playing frames only where removal or the passing of time matters.
// Clicks are seen through a Recorder's journal, which take empties.
TEST(UiModels, FillAmountAndSliderStayInRange) {
    TestWorld t;
    auto& img = t.scene().createUi("img").addComponent<Image>();
    struct Case {
        float in, out;
    };
    for (Case c : {Case{0.6f, 0.6f}, Case{1.2f, 1.0f}, Case{-0.5f, 0.0f}, Case{std::nanf(""), 0.0f}}) {
        img.setFillAmount(c.in);
        EXPECT_EQ(img.fillAmount(), c.out);
    }
    img.setFillAmount(0.6f);
    img.setFillAmount(img.fillAmount() + 0.6f);
    EXPECT_EQ(img.fillAmount(), 1.0f);  // exactly 1 after overfilling

    auto& s = t.scene().createUi("s").addComponent<Slider>();
    s.setMaxValue(100);
    s.setValue(150);
    EXPECT_EQ(s.value(), 100);
    s.setValue(-1);
    EXPECT_EQ(s.value(), 0);
    s.setMaxValue(50);
    s.setValue(75);
    EXPECT_EQ(s.value(), 50);
}

TEST(UiModels, ButtonClicksOnlyWhenShownEnabledAndInteractable) {
    TestWorld t;
    auto& target = t.scene().create("target").addComponent<Recorder>(t.journal, "t");
    auto& o = t.scene().createUi("btn");
    auto& b = o.addComponent<Button>();
    b.bind(target, "Pick", 4);
    t.take();
    EXPECT_TRUE(b.boundTo("Pick", 4));
    // The argument is part of the binding, so asking for the same method without one does not
    // match.
    EXPECT_FALSE(b.boundTo("Pick", std::nullopt));
    EXPECT_TRUE(b.click());
    b.interactable = false;
    EXPECT_FALSE(b.click());
    b.interactable = true;
    o.hide();
    EXPECT_FALSE(b.click());
    o.show();
    target.gameObject().destroy();
    // The frame completes the removal, which is what writes the disable and destroy lines checked
    // below.
    t.frames(1);
    EXPECT_TRUE(b.click());  // a target that is gone is skipped quietly
    // Only the first click reaches the target. The refused ones leave no line, and the last one
    // returns true without a receiver.
    EXPECT_EQ(t.take(), (std::vector<std::string>{"t:Pick 4", "t:disable", "t:destroy"}));
}

TEST(UiModels, MeshEffectsRecolourTheRebuiltQuad) {
    struct Paint : MeshEffect {
        std::string_view className() const override { return "Paint"; }
        std::unique_ptr<Component> clone() const override { return std::make_unique<Paint>(*this); }
        void modifyMesh(VertexHelper& vh) override {
            for (int i = 0; i < vh.currentVertCount(); ++i) {
                // This is a copy, so the new colour counts only once setUIVertex writes it back.
                UIVertex v = vh.populateUIVertex(i);
                v.color = v.position.y > 0 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255};
                vh.setUIVertex(v, i);
            }
        }
    };
    TestWorld t;
    auto& o = t.scene().createUi("label");
    o.rect()->size = {200, 50};
    auto& text = o.addComponent<Text>();
    o.addComponent<Paint>();
    const auto& mesh = text.rebuildMesh();
    ASSERT_EQ(mesh.size(), 4u);
    int red = 0;
    for (const auto& v : mesh) red += v.color == Color32{255, 0, 0, 255};
    // Positions are relative to the centred pivot, so the 50 high quad runs from -25 to 25 and two
    // of its four corners lie above zero.
    EXPECT_EQ(red, 2);
    EXPECT_EQ(mesh[0].position.x, -100);
}

TEST(Sound, SourcesPlayRestartAndEndOnTheirOwn) {
    TestWorld t;
    auto& o = t.scene().create("click");
    auto& src = o.addComponent<AudioSource>();
    src.clip = std::make_shared<AudioClip>(AudioClip{"click", 0.5f});
    t.frames(1);
    src.play();
    src.restart();
    // A restart counts as another play, even while the clip is still sounding.
    EXPECT_EQ(src.playCount(), 2);
    EXPECT_TRUE(src.isPlaying());
    t.world.time().setTimeScale(0);  // sound runs on real time
    // These frames must add up to more than the clip's half second, and they count although the
    // time scale is zero.
    t.frames(31);
    EXPECT_FALSE(src.isPlaying());
    o.hide();
    src.play();
    EXPECT_EQ(src.playCount(), 2);  // a hidden source stays silent
    auto& shown = t.scene().create("go");
    auto& auto_ = shown.addComponent<AudioSource>();
    auto_.playOnEnable = true;
    auto_.clip = src.clip;
    // The flag was set after the component was added, so hiding and showing the object gives it a
    // new enable to react to.
    shown.hide();
    shown.show();
    EXPECT_EQ(auto_.playCount(), 1);
    t.world.audio().setMasterVolume(3);
    EXPECT_EQ(t.world.audio().masterVolume(), 1.0f);
}
