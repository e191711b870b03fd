// fixture.cpp: the fixture scenes' objects and the components that report what happens to them.
#include "tests/runner/fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/run_mode.h"
#include "platform/engine/gui.h"
#include "platform/engine/ui.h"
#include "runner/game_commands.h"
#include "tests/runner/game_fixture.h"

namespace runner_test {
namespace {

// Writes a log line for every engine call and operation, so scripts can see the order.
class Probe : public engine::Behaviour<Probe> {
public:
    static constexpr std::string_view kClassName = "Probe";
    // Starts each line this Probe logs, so the same operation can be told apart by scene. Each
    // builder sets it right after adding the component.
    std::string label;

    void note(const std::string& what) { world().log().write(label + " " + what); }
    // Level is read from the settings at the moment of creation, so the line shows what a script
    // had stored before the scene was made.
    void onCreate() override { note("created Level=" + std::to_string(world().settings().readInt("Level"))); }
    void onStart() override { note("started frame=" + std::to_string(world().time().frameCount)); }
    // Quiet except in a frame with a back press, so the log is not filled with a line per frame.
    void onUpdate() override {
        if (world().input().backPressed()) note("back frame=" + std::to_string(world().time().frameCount));
    }
    // Buttons are bound to these operations by name, so renaming one means changing the builders
    // below and the scripts that call it.
    void listOperations(engine::Operations& ops) override {
        // Leaves two traces, a log line and a stored count, so a script can check how often it ran
        // as well as when.
        ops.add("Touch", [this] {
            note("touched");
            world().settings().writeInt("Touched", world().settings().readInt("Touched") + 1);
        });
        // The number comes from the caller: PickButton is bound with 3 and gives "menu picked 3".
        ops.addInt("Pick", [this](int v) { note("picked " + std::to_string(v)); });
        // Schedules by name, so the text must match the operation added next.
        ops.add("ScheduleLater", [this] { invoke("Later", 0.5); });
        ops.add("Later", [this] { note("later"); });
        // Helper is declared further down, so it is found by its class name and not by its type.
        // On an object without one the loop does nothing.
        ops.add("WakeHelper", [this] {
            for (engine::Component* c : gameObject().getComponents<engine::Component>())
                if (c->className() == "Helper") c->setEnabled(true);
        });
        ops.add("GoSecond", [this] { world().loadScene("Second", engine::LoadMode::Waiting); });
        // Slows time to a thousandth instead of stopping it, so scaled time still moves: one
        // second becomes a millisecond.
        ops.add("Pause", [this] { world().time().setTimeScale(0.001); });
        ops.add("Quiet", [this] { world().audio().setMasterVolume(0.25f); });
        // Puts both device settings on one line, so a single log check covers the pair.
        ops.add("Report", [this] {
            note(std::string("net ") + engine::toString(world().device().reachability) + " platform " +
                 engine::toString(world().device().platform));
        });
        // Nothing here catches this, so the exception leaves the operation and whoever called it
        // has to deal with it.
        ops.add("Throw", [] { throw std::runtime_error("boom"); });
    }
};

class Helper : public engine::Behaviour<Helper> {
public:
    // WakeHelper looks for exactly this text; a different name would leave the component asleep.
    static constexpr std::string_view kClassName = "Helper";
    // buildMenu adds it disabled, so the frame number shows when it was woken and not when the
    // scene was loaded.
    void onStart() override {
        world().log().write("helper started frame=" + std::to_string(world().time().frameCount));
    }
};

// Shows the seed's effect: its number depends on nothing else.
class Dice : public engine::Behaviour<Dice> {
public:
    static constexpr std::string_view kClassName = "Dice";
    // The draw is made on creation. An extra draw from the same generator before it would change
    // the number for a given seed.
    void onCreate() override { world().log().write("random " + std::to_string(world().random().range(0, 1'000'000))); }
};

// Lives across loads; shares Touch with the scene's Probe so `call` has to choose.
class Keeper : public engine::Behaviour<Keeper> {
public:
    static constexpr std::string_view kClassName = "Keeper";
    void listOperations(engine::Operations& ops) override {
        ops.add("Touch", [this] { world().log().write("keeper touched"); });
        // Neither Probe nor the other components in these scenes offer this name, so it can be
        // called without choosing an object.
        ops.add("KeptOnly", [this] { world().log().write("keeper reached"); });
    }
};

engine::Text& addLabel(engine::GameObject& o, std::string text) {
    auto& t = o.addComponent<engine::Text>();
    t.text = std::move(text);
    return t;
}

// The argument stays empty for an operation that takes none, such as Touch; Pick needs a number.
engine::Button& addButton(engine::Scene& s, const std::string& name, engine::Component& target,
                          const std::string& operation, std::optional<int> arg = std::nullopt) {
    auto& b = s.createUi(name).addComponent<engine::Button>();
    b.bind(target, operation, arg);
    return b;
}

// Holds one object for each situation a script can meet: pressable, hidden, locked, switched off,
// or sharing its name or tag with another. The Pick numbers 3, 7, 8 and 9 differ so that the log
// tells which button got through.
void buildMenu(engine::Scene& s) {
    addLabel(s.createUi("Title"), "Coins: $ 120 * 2");
    auto& controller = s.create("Controller");
    auto& probe = controller.addComponent<Probe>();
    probe.label = "menu";
    controller.addComponent<Helper>().setEnabled(false);

    addButton(s, "PlayButton", probe, "Touch");
    addButton(s, "PickButton", probe, "Pick", 3);
    // Three separate ways to put a button out of use: its object is hidden, the button is not
    // interactable, or the component is disabled.
    addButton(s, "HiddenButton", probe, "Pick", 7).gameObject().hide();
    addButton(s, "LockedButton", probe, "Pick", 8).interactable = false;
    addButton(s, "OffButton", probe, "Pick", 9).setEnabled(false);
    // Both twins do the same thing with the same number, so the log reads "menu picked 5"
    // whichever is pressed.
    addButton(s, "TwinButtonA", probe, "Pick", 5);
    addButton(s, "TwinButtonB", probe, "Pick", 5);

    auto& panel = s.createUi("Panel");
    // Inner is not hidden itself. Only its parent is, which tells an object's own state from the
    // one it inherits.
    s.createUi("Inner", &panel);
    panel.hide();
    s.create("Twin");
    s.create("Twin");
    // Two visible enemies and a hidden one share the tag, so a count of 2 or 3 shows whether
    // hidden objects are included.
    s.create("EnemyA").tag = "Enemy";
    s.create("EnemyB").tag = "Enemy";
    auto& gone = s.create("EnemyHidden");
    gone.tag = "Enemy";
    gone.hide();

    auto& services = s.create("Services");
    services.addComponent<Keeper>();
    // Lets the Keeper outlive the menu, so a script can still reach it after moving on to Second.
    services.keepAcrossLoads();
}

// Draws one icon, tinted and turned, in the GUI step.
class Compass : public engine::Behaviour<Compass> {
public:
    static constexpr std::string_view kClassName = "Compass";
    void onGui(engine::Gui& gui) override {
        gui.setColor({1, 0, 0, 0.5f});
        // The pivot is the middle of the icon drawn below, 84 + 32 / 2 = 100 both ways, so the
        // quarter turn leaves it in place. Colour and turn are set first because they apply to
        // what is drawn after them.
        gui.rotateAroundPivot(90, {100, 100});
        gui.drawTexture({84, 84, 32, 32}, engine::Texture{"needle", 32, 32});
    }
};

engine::GameObject& placed(engine::Scene& s, const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                           engine::Vec2 size) {
    engine::GameObject& o = s.createUi(name, parent);
    o.rect()->anchoredPosition = {at.x, at.y, 0};
    o.rect()->size = size;
    return o;
}

// Gives known positions and sizes to work out places on the screen from: an offset button, a
// corner anchor, a scaled object and a button inside a hidden panel.
void buildBoard(engine::Scene& s) {
    auto& controller = s.create("Controller");
    auto& probe = controller.addComponent<Probe>();
    probe.label = "board";
    controller.addComponent<Compass>();

    engine::GameObject& canvas = s.createUi("Canvas");
    canvas.rect()->stretch();
    placed(s, "PlayButton", &canvas, {500, -400}, {280, 90}).addComponent<engine::Button>().bind(probe, "Touch");
    engine::GameObject& corner = placed(s, "Corner", &canvas, {}, {200, 100});
    corner.rect()->anchorTo({0, 1});
    // Its size stays 100 by 100, but the scale makes it cover 120 by 120.
    placed(s, "Pulse", &canvas, {}, {100, 100}).transform().setLocalScale({1.2f, 1.2f, 1});
    engine::GameObject& panel = placed(s, "Panel", &canvas, {0, 0}, {600, 400});
    placed(s, "PanelButton", &panel, {}, {200, 80}).addComponent<engine::Button>().bind(probe, "Pick", 4);
    panel.hide();
    s.create("Plain");
}

void buildSecond(engine::Scene& s) {
    auto& controller = s.create("Controller");
    controller.addComponent<Probe>().label = "second";
    controller.addComponent<Dice>();
    // The text is put together once, while the scene is built. With Level at 2 it reads "Level 2
    // of 30" and does not follow later changes.
    addLabel(s.createUi("Heading"), "Level " + std::to_string(s.world().settings().readInt("Level")) + " of 30");
}

}  // namespace

// Each scene here has its own number, and the game fixture adds more between them, so look there
// too before choosing a new one.
void registerFixtureScenes(engine::World& world) {
    world.registerScene("Menu", 0, buildMenu);
    world.registerScene("Second", 1, buildSecond);
    registerGameFixtureScenes(world);
    world.registerScene("Board", 6, buildBoard);
}

// The test's name and a running counter keep two calls from sharing a path. The counter starts
// again with each process, so a file from an earlier run may already be there; nothing is created
// or removed here.
std::string tempPath(const std::string& name) {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "runner";
    // Parameterised tests have slashes in their names, which would otherwise point into folders
    // that do not exist.
    for (char& c : test)
        if (c == '/') c = '_';
    return ::testing::TempDir() + test + "." + std::to_string(++counter) + "." + name;
}

RunResult runArgs(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    app::RunSetup setup;
    setup.registerScenes = registerFixtureScenes;
    setup.registerCommands = runner::registerGameCommands;
    RunResult r;
    // No player is passed, so a valid command line for the window ends in the "not built" error.
    r.code = app::runCommandLine(args, out, err, setup);
    r.out = out.str();
    r.err = err.str();
    return r;
}

RunResult runScript(const std::string& script, const std::vector<std::string>& extraArgs) {
    std::string path = tempPath("scenario");
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before the run opens it.
    std::ofstream(path) << script;
    std::vector<std::string> args{"--headless", "--script", path};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return runArgs(args);
}

}  // namespace runner_test
