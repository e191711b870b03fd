// mission_result.cpp
#include "progress/mission_result.h"

#include <string>

#include "platform/store/settings_store.h"
#include "progress/keys.h"

namespace progress {

// Keeps a mission's result in the settings store and reads it back, using outcomeText for both
// directions so that written and recognised texts agree. startMissionRecord has to run before
// writeMissionEnd: a lost mission does not touch the stored earning, so without the 0 written at
// the start the previous win's coins would be read as its own.
std::string_view outcomeText(MissionOutcome outcome) {
    switch (outcome) {
        case MissionOutcome::LevelCompleted:
            return game_over::LevelCompleted;
        case MissionOutcome::Crash:
            return game_over::Crash;
        case MissionOutcome::TimeUp:
            return game_over::TimeUp;
        case MissionOutcome::None:
            break;
    }
    return {};
}

void startMissionRecord(engine::SettingsStore& store) { store.writeInt(keys::Earning, 0); }

void writeMissionEnd(engine::SettingsStore& store, MissionOutcome outcome, int secondsLeft, int earning) {
    store.writeText(keys::GameOver, outcomeText(outcome));
    if (outcome == MissionOutcome::LevelCompleted) store.writeInt(keys::Earning, earning);
    store.writeInt(keys::Time, secondsLeft);
}

MissionResult readMissionResult(const engine::SettingsStore& store) {
    MissionResult r;
    const std::string text = store.readText(keys::GameOver);
    // A stored text equal to none of these three leaves the outcome at its default, None.
    for (MissionOutcome o : {MissionOutcome::LevelCompleted, MissionOutcome::Crash, MissionOutcome::TimeUp})
        if (text == outcomeText(o)) r.outcome = o;
    r.secondsLeft = store.readInt(keys::Time, 0);
    r.earning = store.readInt(keys::Earning, 0);
    return r;
}

}  // namespace progress
