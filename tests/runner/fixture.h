// fixture.h: small scenes and a one-call way to run a scenario against them.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/world.h"

namespace runner_test {

// "Menu" (build index 0) and "Second" (1), see fixture.cpp; and the game fixture's scenes
// (game_fixture.h). Runs get the core and the game commands, as the executable does.
void registerFixtureScenes(engine::World& world);

struct RunResult {
    int code = -1;
    std::string out;
    std::string err;
};

// Writes `script` to a file of its own and runs the command line
// `--headless --script FILE` + `extraArgs` in-process against the fixture scenes.
RunResult runScript(const std::string& script, const std::vector<std::string>& extraArgs = {});
// The command line exactly as given.
RunResult runArgs(const std::vector<std::string>& args);
// A fresh path in the test's temporary folder.
std::string tempPath(const std::string& name);

}  // namespace runner_test
