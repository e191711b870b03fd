// run_context.cpp
#include "runner/run_context.h"

#include <exception>

#include "runner/command_table.h"

namespace runner {
namespace {

// Frame times add up with a few ulps of error: 60 frames of 1/60 s must count as one second.
// The allowance is a share of the wait, so waits made of frames of a nanosecond count too.
constexpr double kTimeSlack = 1e-9;

}  // namespace

// The signal has to be polled here because failed() looks only at the stored stoppedBy_ and never
// asks the source itself.
void RunContext::runFrame() {
    if (failed() || stopSignal() != 0) return;
    driver_.runFrame();
}

int RunContext::stopSignal() {
    // The first nonzero signal is kept and the source is not asked again, so later callers see the
    // same number.
    if (stoppedBy_ == 0 && stopSignal_) stoppedBy_ = stopSignal_();
    return stoppedBy_;
}

RunContext::Waited RunContext::runFramesFor(double seconds, const std::function<bool()>& done) {
    double ran = 0;
    for (double frames = 0;; ++frames) {
        if (failed()) return Waited::Failed;
        if (done && done()) return Waited::Done;
        // A wait of 1 s ends once the sum reaches 1 - 1e-9. A wait of 0 ends before any frame
        // runs, though failure and `done` are asked first.
        if (ran >= seconds - seconds * kTimeSlack) return Waited::TimeUp;
        if (frames >= kMaxFramesPerCommand) {
            fail("ran " + formatNumber(frames) + " frames and only " + formatNumber(ran) + " s of the " +
                 formatNumber(seconds) + " s passed");
            return Waited::Failed;
        }
        runFrame();
        // If runFrame() held the frame back, this adds the previous frame's time again, but the
        // failed() test at the top of the loop returns before the sum is used.
        ran += world_.time().unscaledDeltaTime;
    }
}

void RunContext::atNextInputStep(std::function<void(RunContext&)> action) {
    // Only the pointer is kept, so the script line, like this context, must outlive the queued
    // step.
    const ScriptLine* queuedBy = current_;
    world_.atNextInputStep([this, queuedBy, action = std::move(action)] {
        if (failed()) return;
        const ScriptLine* running = current_;
        current_ = queuedBy;
        guarded([&] { action(*this); });
        // Reached even when the action throws, since guarded() swallows the exception after
        // recording it.
        current_ = running;
    });
}

void RunContext::guarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        fail(std::string("an error escaped the game: ") + e.what());
    } catch (...) {
        fail("an unknown error escaped the game");
    }
}

void RunContext::fail(std::string what) {
    if (failure_) return;
    Failure f;
    // With no current line the number stays 0, which runScenario reads as a failure while the game
    // started.
    if (current_) {
        f.line = current_->line;
        f.command = current_->text;
    }
    f.what = std::move(what);
    failure_ = std::move(f);
}

engine::GameObject* RunContext::findObject(std::string_view name) {
    std::vector<engine::GameObject*> found = world_.findAll(name);
    if (found.size() == 1) return found.front();
    if (found.empty()) {
        engine::Scene* scene = world_.activeScene();
        fail(scene ? "no object named " + quoted(name) + " in scene " + quoted(scene->name()) +
                         " or among the kept objects"
                   : "no scene is active yet, and no kept object is named " + quoted(name));
        return nullptr;
    }
    std::string paths;
    for (std::size_t i = 0; i < found.size(); ++i) paths += (i ? ", " : "") + quoted(found[i]->path());
    fail(std::to_string(found.size()) + " objects are named " + quoted(name) + ": " + paths);
    return nullptr;
}

}  // namespace runner
