// run_context.h: what a scenario command acts on while the script runs.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/frame_driver.h"
#include "platform/engine/world.h"
#include "runner/line_cursor.h"
#include "runner/script.h"
#include "runner/text_format.h"

namespace runner {

class RunContext {
public:
    struct Failure {
        int line = 0;
        std::string command;  // as written in the script
        std::string what;     // what was found instead
    };

    RunContext(engine::World& world, backend::FrameDriver& driver, std::ostream& out)
        : world_(world), driver_(driver), out_(out) {}

    engine::World& world() { return world_; }
    backend::FrameDriver& driver() { return driver_; }
    // Standard output, where the log lines go as they are written.
    std::ostream& out() { return out_; }

    // One frame through the driver, then every frame watch; nothing runs once a check has failed
    // or a signal has asked the game to stop (the frame in progress when it came has finished by then).
    void runFrame();
    // Runs after every later frame, in the order added. A failure it reports is charged to the
    // line that ran the frame, so a broken rule names the command that broke it.
    void watchFrames(std::function<void(RunContext&)> watch) { watches_.push_back(std::move(watch)); }
    double frameTime() const { return driver_.frameTime(); }

    // How a run of frames ended.
    enum class Waited { Done, TimeUp, Failed };
    // Runs frames until `done` holds (asked before each frame; none means never) or until
    // `seconds` of unscaled time have run. The time is the sum of the frames' own times, not a
    // difference of clock readings: on a clock of 1e9 s a frame of 1e-8 s leaves the reading as
    // it was. At most kMaxFramesPerCommand frames: a run that needs more fails the command.
    Waited runFramesFor(double seconds, const std::function<bool()>& done = {});

    // Input commands act at the input step of the next frame, in the order they were given.
    // A failure the action reports is charged to the line that queued it.
    void atNextInputStep(std::function<void(RunContext&)> action);

    // Runs `fn`; an exception from the game fails the running command instead of the run.
    void guarded(const std::function<void()>& fn);

    // The first failure stands; later ones are ignored.
    void fail(std::string what);
    // A failure, or a stop asked for by a signal: either way no more frames run.
    bool failed() const { return failure_.has_value() || stoppedBy_ != 0; }

    // Where the signals that stop a run are asked after (unset: never).
    void watchStopSignal(std::function<int()> signal) { stopSignal_ = std::move(signal); }
    // Asks once more, so a signal that came during the last frame is seen; the signal or 0.
    int stopSignal();
    int stoppedBy() const { return stoppedBy_; }
    const std::optional<Failure>& failure() const { return failure_; }

    // The one object of that name in the active scene or among the kept objects. A name that
    // matches none or several fails the running command, saying so, and gives nullptr.
    engine::GameObject* findObject(std::string_view name);
    // The component of type T on the object named `name`; without one the command fails naming
    // `what` is missing, and null comes back.
    template <class T>
    T* findComponent(std::string_view name, const char* what) {
        engine::GameObject* o = findObject(name);
        if (!o) return nullptr;
        T* c = o->getComponent<T>();
        if (!c) fail(quoted(name) + " has no " + what);
        return c;
    }

    // The runner's own record of every log line and every link the game asked to open, from
    // the start of the run: a backend may drop the engine's records after each frame.
    void recordLogLine(const std::string& line) { logLines_.push_back(line); }
    void recordUrl(const std::string& url) { urls_.push_back(url); }
    const std::vector<std::string>& logLines() const { return logLines_; }
    const std::vector<std::string>& openedUrls() const { return urls_; }

    // Where the previous expect-log, expect-ad and expect-url matched.
    LineCursor& logCursor() { return logCursor_; }
    LineCursor& adCursor() { return adCursor_; }
    LineCursor& urlCursor() { return urlCursor_; }

    // The frame keep-frame read back, for the probes that compare the frame drawn now with it.
    std::optional<backend::FrameDriver::Pixels>& keptFrame() { return keptFrame_; }
    // The runner names the line being run; deferred actions name their own.
    void setCurrentLine(const ScriptLine* line) { current_ = line; }
    const ScriptLine* currentLine() const { return current_; }

private:
    engine::World& world_;
    backend::FrameDriver& driver_;
    std::ostream& out_;
    const ScriptLine* current_ = nullptr;
    std::optional<Failure> failure_;
    std::function<int()> stopSignal_;
    int stoppedBy_ = 0;
    std::vector<std::string> logLines_;
    std::vector<std::string> urls_;
    std::vector<std::function<void(RunContext&)>> watches_;
    LineCursor logCursor_;
    LineCursor adCursor_;
    LineCursor urlCursor_;
    std::optional<backend::FrameDriver::Pixels> keptFrame_;
};

}  // namespace runner
