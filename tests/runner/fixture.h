// fixture.h: small scenes and a one-call way to run a scenario against them.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/world.h"

namespace runner_test {

// "Menu" (build index 0) and "Second" (1), see fixture.cpp; the game fixture's scenes
// (game_fixture.h, 2 to 5); and "Board" (6), an interface on a "Canvas" that fills the screen:
// "PlayButton" 280 x 90 at (500, -400) from the centre, calling Probe.Touch ("board touched");
// "Corner" 200 x 100 bound to the top-left corner; "Pulse" at a local scale of 1.2; the hidden
// "Panel" with "PanelButton" (Pick 4) in its middle, over the centre; "Plain", not an interface
// object; and a component that draws the texture "needle" tinted FF000080, turned 90 degrees.
// Runs get the core and the game commands, as the executable does.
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
