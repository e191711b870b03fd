// monkey_events.h: the monkey's random player, one event at a time, as scenario lines.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "runner/monkey/monkey_random.h"

namespace monkey {

// An event is what a restless player does between two looks at the screen: presses a button
// that is shown, can be clicked and is not covered; taps anywhere; presses the back key; holds
// or lets go of the mission's controls, moves, looks around; or the world around the game does
// something: an advert completes, is skipped or is (not) loaded, the connection comes and
// goes, frames take from 1 ms to 3 s, time passes. Its lines end with the frames that let it
// act, so the next event sees what it did.
class EventMaker {
public:
    explicit EventMaker(std::uint64_t seed) : random_(seed) {}

    // The next event for the world as it stands between two frames. Everything it asks for
    // is there when it acts: the button is still clickable, the soldier still alive.
    std::vector<std::string> next(engine::World& world);

    // The settings the events so far left in force (frame time, connection, adverts loaded,
    // controls held, movement), one script line each in a fixed order: a script that replays
    // a stretch of the run puts them back first.
    std::vector<std::string> settingsInForce() const;

private:
    void setting(const std::string& key, std::string line, std::vector<std::string>& out);

    MonkeyRandom random_;
    std::map<std::string, std::string> settings_;
};

}  // namespace monkey
