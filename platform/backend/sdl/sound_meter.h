// sound_meter.h: measures what a scripted session sounds like. A script runs its frames as fast
// as it can, far ahead of the sound device; the meter holds each frame back until the device has
// played up to the game's clock, so sounds meet in the output as they would in play, and at the
// end it writes one line of the output's levels.
#pragma once

#include <chrono>
#include <ostream>

namespace sdl {

class SdlSound;

class SoundMeter {
public:
    // The environment variable that asks a scripted window run for the meter.
    static constexpr const char* kVariable = "SQUAD_SOUND_METER";
    // How long the device may give no sound before the meter stops waiting for it.
    static constexpr double kStallSeconds = 2.0;

    SoundMeter(SdlSound& sound, std::ostream& out) : sound_(sound), out_(out) {}
    // After each frame of `dt` game seconds (unscaled).
    void afterFrame(double dt);
    // The line: seconds mixed, then samples at full scale and peaks before and after the limiter.
    void report() const;

private:
    SdlSound& sound_;
    std::ostream& out_;
    double gameSeconds_ = 0;
    bool stalled_ = false;
};

}  // namespace sdl
