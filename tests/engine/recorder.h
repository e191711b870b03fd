// recorder.h: a component that writes every engine call it gets into a shared journal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/gui.h"
#include "platform/engine/world.h"

namespace testing_support {

using Journal = std::shared_ptr<std::vector<std::string>>;

// Turns engine callbacks into lines of the form "tag:what", so tests can compare exact order and
// counts as text. Recorders write into a journal they share with the test, usually the one a
// TestWorld owns next to its world. TestWorld loads an empty scene, runs frames and hands the
// lines out, and NullGui serves frames that need a Gui but no drawing.
class Recorder : public engine::Behaviour<Recorder> {
public:
    static constexpr std::string_view kClassName = "Recorder";
    Recorder() = default;
    explicit Recorder(Journal j, std::string label) : journal(std::move(j)), tag(std::move(label)) {}

    Journal journal;
    std::string tag;
    // Both hooks run after the callback's own line is written, so whatever a hook notes comes
    // after "start" or "update".
    std::function<void(Recorder&)> onStartDo;
    std::function<void(Recorder&)> onUpdateDo;

    void note(const std::string& what) {
        // A default-constructed Recorder has no journal, and its notes are dropped.
        if (journal) journal->push_back(tag + ":" + what);
    }
    void onCreate() override { note("create"); }
    void onStart() override {
        note("start");
        if (onStartDo) onStartDo(*this);
    }
    void onUpdate() override {
        note("update");
        if (onUpdateDo) onUpdateDo(*this);
    }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onTriggerEnter(engine::BoxCollider& other) override { note("enter " + other.gameObject().name); }
    void listOperations(engine::Operations& ops) override {
        ops.add("Ping", [this] { note("Ping"); });
        // Calling this operation with 5 writes "tag:Pick 5".
        ops.addInt("Pick", [this](int v) { note("Pick " + std::to_string(v)); });
    }
};

// A world with one empty scene "Test" loaded, to build objects into.
struct TestWorld {
    engine::World world;
    // Recorders hold their own share of this vector, so lines written while the world is being
    // destroyed still have somewhere to go, although this member is destroyed first.
    Journal journal = std::make_shared<std::vector<std::string>>();
    explicit TestWorld(engine::SceneBuilder builder = {}) {
        // Registered and loaded here, so scene() can be used as soon as the constructor returns.
        world.registerScene("Test", 0, std::move(builder));
        world.loadSceneNow("Test");
    }
    engine::Scene& scene() { return *world.activeScene(); }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) world.runFrame(dt);
    }
    std::vector<std::string> take() {
        auto out = *journal;
        // Empties the vector in place, because the Recorders point at this same one; a new vector
        // would leave them writing to the old.
        journal->clear();
        return out;
    }
};

// A GUI that draws nothing, on an 800 x 600 screen, for frames that run the GUI step.
class NullGui : public engine::Gui {
public:
    int screenWidth() const override { return 800; }
    int screenHeight() const override { return 600; }
    void setColor(engine::Color) override {}
    void drawTexture(engine::Rect, const engine::Texture&) override {}
    void rotateAroundPivot(float, engine::Vec2) override {}
    void resetState() override {}
};

}  // namespace testing_support
