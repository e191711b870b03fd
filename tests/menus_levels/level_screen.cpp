// level_screen.cpp: the real "Level Selection" scene in a test world.
#include "tests/menus_levels/level_screen.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "advertising/ads.h"
#include "platform/engine/ui.h"
#include "progress/scene_names.h"
#include "scenes/scene_builders.h"
#include "tests/support/world_steps.h"

namespace level_selection_test {

namespace names = progress::scenes;

// Hosts the level screen in its own world and gives tests short calls to step time, click by
// object name and read back what happened. The constructor routes engine errors into a list and
// registers five scenes, of which just the level selection has a builder; the others can be loaded
// and recognised by name. Nothing is on view until open() loads the scene, and the lookups need
// it. Sounds, log lines and ad calls are read from records kept by the world and its services.
LevelScreen::LevelScreen() {
    world.errorSink = [this](const std::string& line) { errors_.push_back(line); };
    world.registerScene(std::string(names::Splash), names::SplashIndex, {});
    world.registerScene(std::string(names::GunSelection), names::GunSelectionIndex, {});
    world.registerScene(std::string(names::LevelSelection), names::LevelSelectionIndex,
                        scenes::buildLevelSelectionScene);
    world.registerScene(std::string(names::GamePlay), names::GamePlayIndex, {});
    world.registerScene(std::string(names::GameOver), names::GameOverIndex, {});
}

LevelScreen::~LevelScreen() {
    // Taken errors are gone from the list, so a test that expects an error has to call
    // takeErrors() before its screen goes out of scope.
    for (const std::string& line : errors_) ADD_FAILURE() << "unexpected engine error: " << line;
}

void LevelScreen::open() { ASSERT_TRUE(world.loadSceneNow(names::LevelSelection)); }

void LevelScreen::frames(int count) { test_support::runFrames(world, count, kFrame); }

// Rounds up to whole frames. The small subtraction absorbs floating-point error: 0.5 s is 30
// frames, and a quotient a hair above 30 must not become 31.
void LevelScreen::seconds(double s) { frames(static_cast<int>(std::ceil(s / kFrame - 1e-9))); }

menus::LevelSelectionNew& LevelScreen::screen() {
    menus::LevelSelectionNew* current = menus::LevelSelectionNew::instance(world);
    // Throws where a reference cannot be null, for instance after Play has left the scene; the
    // test framework reports it as a failure.
    if (!current) throw std::runtime_error("no level selection screen is current");
    return *current;
}

std::string LevelScreen::sceneName() { return world.activeScene() ? world.activeScene()->name() : std::string(); }

engine::GameObject& LevelScreen::object(std::string_view name) { return test_support::onlyObject(world, name); }

engine::Button& LevelScreen::button(std::string_view name) {
    auto* b = object(name).getComponent<engine::Button>();
    if (!b) throw std::runtime_error(std::string(name) + " has no button");
    return *b;
}

bool LevelScreen::click(std::string_view buttonName) { return button(buttonName).click(); }

engine::GameObject& LevelScreen::levelButton(int level) {
    // Levels count from 1 and object names from 0, so level 7 is "levelButton[6]".
    return object("levelButton[" + std::to_string(level - 1) + "]");
}

bool LevelScreen::usable(int level) { return levelButton(level).getComponent<engine::Button>()->clickable(); }

// Relies on the order of the button's children: the caption is child 0 and the lock child 1.
bool LevelScreen::lockShown(int level) { return levelButton(level).child(1)->activeSelf(); }

std::string LevelScreen::caption(int level) { return levelButton(level).child(0)->getComponent<engine::Text>()->text; }

std::vector<int> LevelScreen::highlightedLevels() {
    std::vector<int> levels;
    for (int level = 1; level <= menus::LevelSelectionNew::kLevelCount; ++level) {
        // The highlight is an animator running on the button, so its enabled flag is what counts.
        // All levels are scanned, which exposes a second one left on.
        if (levelButton(level).getComponent<engine::Animator>()->enabled()) levels.push_back(level);
    }
    return levels;
}

// The lock has a button of its own, separate from the level button beneath it.
bool LevelScreen::clickLock(int level) { return levelButton(level).child(1)->getComponent<engine::Button>()->click(); }

std::string LevelScreen::text(std::string_view name) { return object(name).getComponent<engine::Text>()->text; }

int LevelScreen::clicks() {
    const auto& events = world.audio().events();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const engine::AudioEvent& e) {
        // Counts starts of the one source named "buttonclick"; other sounds and other kinds of
        // event are left out.
        return e.kind == engine::AudioEvent::Kind::Play && e.source == "buttonclick";
    }));
}

int LevelScreen::logCount(std::string_view line) {
    const auto& lines = world.log().lines();
    // Matches whole lines, not parts of them.
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

ads::SimulatedAdService& LevelScreen::ads() { return *world.service<advertising::Ads>().simulated(); }

std::vector<std::string> LevelScreen::callsSince(std::size_t mark) {
    const auto& calls = ads().calls();
    // A mark past the end gives an empty list; without this the range would start after its end.
    if (mark > calls.size()) return {};
    return {calls.begin() + static_cast<std::ptrdiff_t>(mark), calls.end()};
}

std::vector<std::string> LevelScreen::callsSince(std::size_t mark, std::string_view word) {
    std::vector<std::string> picked;
    for (const std::string& call : callsSince(mark)) {
        if (call.find(word) != std::string::npos) picked.push_back(call);
    }
    return picked;
}

void LevelScreen::setInternet(bool reachable) {
    world.device().reachability = reachable ? engine::Reachability::Wifi : engine::Reachability::None;
}

std::vector<std::string> LevelScreen::takeErrors() {
    std::vector<std::string> taken;
    // Swapping with an empty list hands the lines over and leaves none for the destructor to
    // report.
    taken.swap(errors_);
    return taken;
}

}  // namespace level_selection_test
