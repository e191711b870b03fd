// Placed one-shots: heard from where they happen, around the camera that is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/render_model.h"
#include "platform/engine/sound_mixer.h"
#include "platform/engine/world.h"

using namespace engine;

namespace {

// Records which one-shots reach the sound output and where around the listener they were placed. A
// PlacedWorld runs a world frame, lets the mixer sync the result into a PlacingOutput, and hands
// back the shots of that frame as Heard entries. Sounds enter either through the world's
// AudioSystem or through an AudioSource on an object. The angle table needs none of this and calls
// placeSound directly.
struct Heard {
    std::string clip;
    bool placed;
    // Degrees clockwise seen from above: 0 ahead, 90 right, 180 behind, 270 left. It means
    // something only when placed is true.
    float angle;
    float distance;
};

class PlacingOutput : public SoundOutput {
public:
    std::vector<Heard> heard;
    void start(std::uint64_t, const std::string&, float, bool) override {}
    void setVolume(std::uint64_t, float) override {}
    void halt(std::uint64_t) override {}
    // A plain shot has no direction, so zeros are stored; the flag is what tells it from a placed
    // shot straight ahead.
    void playOneShot(const std::string& clip, float) override { heard.push_back({clip, false, 0, 0}); }
    void playOneShotAt(const std::string& clip, float, float angle, float distance) override {
        heard.push_back({clip, true, angle, distance});
    }
};

struct PlacedWorld {
    World world;
    SoundMixer mixer;
    PlacingOutput out;
    GameObject* camera = nullptr;
    PlacedWorld() {
        // The builder fills in camera while the scene loads, so the scene must be registered
        // before loadSceneNow. It captures this, so a PlacedWorld has to stay where it was built.
        world.registerScene("One", 0, [this](Scene& s) {
            camera = &s.create("eye");
            camera->addComponent<Camera>();
        });
        world.loadSceneNow("One");
    }
    std::vector<Heard> frame() {
        // The sync comes after the frame, so the mixer sees objects and camera as that frame left
        // them.
        world.runFrame(1.0 / 60);
        mixer.sync(world, out);
        auto got = out.heard;
        // Clearing after the copy keeps each call's result to the shots since the previous call.
        out.heard.clear();
        return got;
    }
};

}  // namespace

TEST(PlacedSound, AngleAndDistanceFollowTheListener) {
    struct Case {
        const char* label;
        float listenerYaw;  // degrees
        Vec3 point;
        float angle;
        float distance;
    };
    // A yaw of 90 turns the listener to face +x, so (30, 0, 0) is ahead and (0, 0, 4) is on the
    // left. Height counts for distance but not for angle: (0, 3, 4) is 5 away and still at 0.
    const std::vector<Case> cases = {
        {"ahead", 0, {0, 0, 10}, 0, 10},
        {"right", 0, {5, 0, 0}, 90, 5},
        {"behind", 0, {0, 0, -8}, 180, 8},
        {"left", 0, {-20, 0, 0}, 270, 20},
        {"ahead once the listener turned right", 90, {30, 0, 0}, 0, 30},
        {"left once the listener turned right", 90, {0, 0, 4}, 270, 4},
        {"above and ahead stays ahead", 0, {0, 3, 4}, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const SoundPlacement at = placeSound({{}, Quat::euler(0, c.listenerYaw, 0)}, c.point);
        // Wraps the angle so that a value just under a full turn compares as near 0: 359.995
        // becomes 720.005, then 0.005, then -0.005. Without the 0.01 shift it would stay near 360
        // and fail against 0.
        EXPECT_NEAR(std::fmod(at.angle + 360 + 0.01f, 360.0f) - 0.01f, c.angle, 0.1f);
        EXPECT_NEAR(at.distance, c.distance, 1e-3f);
    }
}

TEST(PlacedSound, PlacedShotsReachTheOutputAroundTheDrawnCamera) {
    PlacedWorld m;
    m.camera->transform().setLocalPosition({10, 0, 0});
    AudioSystem& audio = m.world.audio();
    audio.playOneShotAt("soldier_shot", 1, {4, 0, 0});    // 6 m to the camera's left
    audio.playOneShotAt("soldier_shot", 1, {10, 0, 40});  // 40 m ahead
    audio.playOneShot("shot_pistol", 1);                  // the player's own gun: not placed
    const auto heard = m.frame();
    // The entries are read by index below, so this also relies on shots arriving in the order they
    // were played.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_TRUE(heard[0].placed);
    EXPECT_NEAR(heard[0].angle, 270, 0.1f);
    EXPECT_NEAR(heard[0].distance, 6, 1e-3f);
    EXPECT_NEAR(heard[1].angle, 0, 0.1f);
    EXPECT_GT(heard[1].distance, heard[0].distance);
    EXPECT_FALSE(heard[2].placed);
    EXPECT_EQ(heard[2].clip, "shot_pistol");
    ASSERT_TRUE(m.mixer.listener().has_value());
    EXPECT_NEAR(m.mixer.listener()->position.x, 10, 1e-5f);
}

TEST(PlacedSound, APlacedSourceSendsItsPositionAndNoCameraMeansPlain) {
    PlacedWorld m;
    GameObject& soldier = m.world.activeScene()->create("soldier");
    soldier.transform().setLocalPosition({3, 0, 0});
    auto& source = soldier.addComponent<AudioSource>();
    // The call below passes no point; with this flag the position comes from the source's object,
    // 3 to the right of a camera at the origin.
    source.placed = true;
    auto clip = std::make_shared<AudioClip>(AudioClip{"soldier_hit", 0.4f});
    source.playOneShot(clip, 1);
    auto heard = m.frame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].placed);
    EXPECT_NEAR(heard[0].angle, 90, 0.1f);
    EXPECT_NEAR(heard[0].distance, 3, 1e-3f);

    // Without a drawn camera there is nobody to place it around: it still plays.
    m.camera->hide();
    source.playOneShot(clip, 1);
    heard = m.frame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].placed);
    // The previous frame had a listener, so this shows that the sync drops it rather than keeping
    // the last known place.
    EXPECT_FALSE(m.mixer.listener().has_value());
}
