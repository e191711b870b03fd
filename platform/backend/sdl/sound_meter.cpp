// sound_meter.cpp
#include "platform/backend/sdl/sound_meter.h"

#include <cstdio>
#include <thread>

#include "platform/backend/sdl/sdl_sound.h"

namespace sdl {

// Paces a run against the sound device by sleeping after each frame until the mixed time has
// nearly caught up with the summed game time, then prints the output's levels on request.
// afterFrame builds up the clock that report prints. A stall ends the pacing for good, but the
// clock keeps counting.
void SoundMeter::afterFrame(double dt) {
    // Written as a negation so that NaN is rejected too; once added, it would spoil the sum for
    // good.
    if (!(dt > 0)) return;
    gameSeconds_ += dt;
    if (stalled_ || !sound_.isOpen()) return;
    // One device buffer behind the game, as in play: what a frame asks for starts with the next.
    const double lead = static_cast<double>(SdlSound::kBufferSamples) / SdlSound::kFrequency;
    using Clock = std::chrono::steady_clock;
    double heard = sound_.mixedSeconds();
    Clock::time_point lastMove = Clock::now();
    // With 1.00 s of game and a lead of 0.02 s, this waits for 0.98 s mixed. Each advance restarts
    // the stall timer, so a slow device is not taken for a stopped one.
    while (heard < gameSeconds_ - lead) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const double now = sound_.mixedSeconds();
        if (now > heard) {
            heard = now;
            lastMove = Clock::now();
        } else if (std::chrono::duration<double>(Clock::now() - lastMove).count() > kStallSeconds) {
            out_ << "sound meter: the device stopped taking sound; the rest of the run is not paced\n";
            stalled_ = true;
            return;
        }
    }
}

void SoundMeter::report() const {
    const OutputLevels l = sound_.levels();
    char line[400];
    std::snprintf(line, sizeof line,
                  "sound meter: %.1f s of game, %.1f s mixed; channels' sum: %llu samples at full scale, peak %.3f, %d "
                  "s with more "
                  "than %d; output: %llu samples at full scale, peak %.3f, %d s with more than %d%s\n",
                  gameSeconds_, sound_.mixedSeconds(), static_cast<unsigned long long>(l.fullScaleInMix),
                  static_cast<double>(l.peakInMix), l.loudSecondsInMix, OutputLevels::kLoudSecond,
                  static_cast<unsigned long long>(l.fullScaleOut), static_cast<double>(l.peakOut), l.loudSecondsOut,
                  OutputLevels::kLoudSecond,
                  sound_.limiting() ? "" : " (no limiter: the mix is not in floating point)");
    out_ << line;
}

}  // namespace sdl
