// playtest_run.h: plays missions with the simulated player and sums them up per level.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "runner/playtest/profile.h"

namespace engine {
class World;
}

namespace playtest {

enum class Outcome { Won, Died, TimeUp, Stuck };

struct RunResult {
    Outcome outcome = Outcome::Stuck;
    int secondsLeft = 0;   // on the clock when the mission was won
    float healthLost = 0;  // every hurt added up
    int shots = 0;
    int kills = 0;
};

struct LevelSummary {
    int level = 0;
    int runs = 0;
    int wins = 0;
    std::optional<double> medianSecondsLeft;  // over the won runs
    double medianHealthLost = 0;
    std::optional<double> medianShotsPerKill;  // over the runs with a kill
};

struct PlaytestSetup {
    std::function<void(engine::World&)> registerScenes;
    Profile profile = averageProfile();
    double frameTime = 1.0 / 60.0;
    int screenWidth = 1920, screenHeight = 1080;
};

// The gun a player who has won every level before `level` would carry: what the coins of those
// wins buy, without videos (0 to 5).
int gunForLevel(int level);

// One mission of `level`, from the briefing to its end, with the world's random numbers and
// the player's own seeded from `seed`.
RunResult playMission(const PlaytestSetup& setup, int level, std::uint32_t seed);

LevelSummary summarise(int level, const std::vector<RunResult>& runs);

// "level 2: won 17/20 (85%), time left 61 s, health lost 48, shots per kill 3.2"
std::string summaryLine(const LevelSummary& summary);

// Reads "2", "1-10", "1,2,10,20,30" or "all" into levels from 1 to 30. On a bad text returns
// false with one line in `error`.
bool parseLevels(const std::string& text, std::vector<int>& levels, std::string& error);

}  // namespace playtest
