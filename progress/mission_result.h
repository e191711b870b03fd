// mission_result.h: the mission's hand-over to the results screen as one typed record. It is
// stored as it always was, under "GameOver" (the outcome's text), "Time" and "Earning".
#pragma once

#include <string_view>

namespace engine {
class SettingsStore;
}

namespace progress {

enum class MissionOutcome { None, LevelCompleted, Crash, TimeUp };

struct MissionResult {
    MissionOutcome outcome = MissionOutcome::None;  // None: nothing, or a text the game never writes
    int secondsLeft = 0;                            // whole seconds left on the countdown
    int earning = 0;                                // coins the mission earned
};

// The stored text of an outcome ("LevelCompleted", "Crash", "TimeUp"; empty for None).
std::string_view outcomeText(MissionOutcome outcome);

// A mission starts having earned nothing, so a loss hands over an earning of 0.
void startMissionRecord(engine::SettingsStore& store);
// A mission ends: its outcome and the seconds left; the earning only when it was won.
void writeMissionEnd(engine::SettingsStore& store, MissionOutcome outcome, int secondsLeft, int earning = 0);
MissionResult readMissionResult(const engine::SettingsStore& store);

}  // namespace progress
