// Which camera is drawn and which light lights the scene.
#include <gtest/gtest.h>

#include "platform/engine/render_model.h"
#include "tests/engine/recorder.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Checks which camera activeCamera picks and which light activeLight picks as objects are shown,
// hidden, disabled, kept or destroyed. The table test turns each CamSpec into a camera object
// under its own parent, runs one frame and compares the name of the winner. The other tests change
// a single world step by step and ask again after each change.
struct CamSpec {
    const char* name;
    float depth;
    // The three flags switch off different things: the object itself, the Camera component, and
    // the parent object. The defaults let a case spell out only what differs, so {"intro", 2,
    // true, true, false} hides just the parent.
    bool shown = true;
    bool enabled = true;
    bool parentShown = true;
};

struct CameraCase {
    const char* label;
    std::vector<CamSpec> cameras;
    const char* expected;  // nullptr: no camera is drawn
};

}  // namespace

TEST(ActiveCamera, FollowsDepthVisibilityAndCreationOrder) {
    const std::vector<CameraCase> cases = {
        {"highest depth wins", {{"player", 1}, {"intro", 2}, {"low", 0}}, "intro"},
        {"hidden object is skipped", {{"player", 1}, {"intro", 2, false}}, "player"},
        {"hidden parent is skipped", {{"player", 1}, {"intro", 2, true, true, false}}, "player"},
        {"disabled camera is skipped", {{"player", 1}, {"intro", 2, true, false}}, "player"},
        {"tie goes to the last created", {{"first", 1}, {"second", 1}}, "second"},
        {"negative depth still counts", {{"only", -3}}, "only"},
        {"none shown", {{"a", 1, false}, {"b", 2, true, false}}, nullptr},
        {"no cameras", {}, nullptr},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.label);
        TestWorld t;
        // Objects are created in list order, which the tie case depends on: "second" wins at equal
        // depth because it is created later.
        for (const auto& camera : tc.cameras) {
            // Each camera gets a parent of its own, so hiding one parent cannot affect the other
            // cameras of the case.
            GameObject& holder = t.scene().create(std::string(camera.name) + "-rig");
            GameObject& o = t.scene().create(camera.name, &holder);
            auto& cam = o.addComponent<Camera>();
            cam.depth = camera.depth;
            cam.setEnabled(camera.enabled);
            o.setActive(camera.shown);
            holder.setActive(camera.parentShown);
        }
        t.frames(1);
        Camera* cam = activeCamera(t.world);
        if (!tc.expected) {
            EXPECT_EQ(cam, nullptr);
        } else {
            // Must be an ASSERT, since the next line dereferences the pointer. A failure here ends
            // the whole test, including the remaining cases.
            ASSERT_NE(cam, nullptr);
            EXPECT_EQ(cam->gameObject().name, tc.expected);
        }
    }
}

TEST(ActiveCamera, HandsOverWhenShownAndHiddenAndIgnoresTemplates) {
    TestWorld t;
    GameObject& player = t.scene().create("player");
    player.addComponent<Camera>().depth = 1;
    GameObject& templ = t.scene().createTemplate("intro-template");
    // The highest depth in this world, so the template would win at every step below if templates
    // were counted.
    templ.addComponent<Camera>().depth = 5;
    GameObject& intro = t.scene().create("intro");
    intro.addComponent<Camera>().depth = 2;
    GameObject& kept = t.scene().create("kept-cam");
    // The lowest depth, so the kept camera is drawn only once both scene cameras are hidden.
    kept.addComponent<Camera>().depth = 0.5f;
    kept.keepAcrossLoads();
    t.frames(1);
    EXPECT_EQ(&activeCamera(t.world)->gameObject(), &intro);
    intro.hide();
    // No frame runs between hiding and asking: the choice follows the visibility of the moment,
    // not that of the last frame.
    EXPECT_EQ(&activeCamera(t.world)->gameObject(), &player);
    player.hide();
    EXPECT_EQ(&activeCamera(t.world)->gameObject(), &kept);  // kept objects count too
    intro.show();
    EXPECT_EQ(&activeCamera(t.world)->gameObject(), &intro);
}

TEST(ActiveLight, FirstEnabledOfTheSceneBeforeKeptOnes) {
    TestWorld t;
    // Created before the others, so creation order alone would choose it; the scene's own lights
    // must still come first.
    GameObject& keptSun = t.scene().create("kept-sun");
    keptSun.addComponent<DirectionalLight>();
    keptSun.keepAcrossLoads();
    GameObject& off = t.scene().create("off");
    // Stands ahead of "sun" in the scene, which shows that a disabled light is skipped rather than
    // ending the search.
    off.addComponent<DirectionalLight>().setEnabled(false);
    GameObject& sun = t.scene().create("sun");
    sun.addComponent<DirectionalLight>();
    GameObject& second = t.scene().create("second");
    second.addComponent<DirectionalLight>();
    t.frames(1);
    EXPECT_EQ(&activeLight(t.world)->gameObject(), &sun);
    sun.hide();
    EXPECT_EQ(&activeLight(t.world)->gameObject(), &second);
    second.destroy();
    // Unlike hiding, destroying is followed by a frame here before the next question is asked.
    t.frames(1);
    EXPECT_EQ(&activeLight(t.world)->gameObject(), &keptSun);
    keptSun.hide();
    EXPECT_EQ(activeLight(t.world), nullptr);
}
