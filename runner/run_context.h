// run_context.h: what a scenario command acts on while the script runs.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "runner/line_cursor.h"
#include "runner/script.h"
#include "runner/text_format.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/engine/world.h"

namespace runner {

class RunContext {
public:
    struct Failure {
        int line = 0;
        std::string command;  // as written in the script
        std::string what;     // what was found instead
    };

    RunContext(engine::World& world, headless::HeadlessBackend& backend, std::ostream& out)
        : world_(world), backend_(backend), out_(out) {}

    engine::World& world() { return world_; }
    headless::HeadlessBackend& backend() { return backend_; }
    // Standard output, where the log lines go as they are written.
    std::ostream& out() { return out_; }

    // One frame through the backend; nothing runs once a check has failed.
    void runFrame();
    double frameTime() const { return backend_.frameTime(); }

    // Input commands act at the input step of the next frame, in the order they were given.
    // A failure the action reports is charged to the line that queued it.
    void atNextInputStep(std::function<void(RunContext&)> action);

    // Runs `fn`; an exception from the game fails the running command instead of the run.
    void guarded(const std::function<void()>& fn);

    // The first failure stands; later ones are ignored.
    void fail(std::string what);
    bool failed() const { return failure_.has_value(); }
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

    // Where the previous expect-log, expect-ad and expect-url matched.
    LineCursor& logCursor() { return logCursor_; }
    LineCursor& adCursor() { return adCursor_; }
    LineCursor& urlCursor() { return urlCursor_; }

    // The runner names the line being run; deferred actions name their own.
    void setCurrentLine(const ScriptLine* line) { current_ = line; }
    const ScriptLine* currentLine() const { return current_; }

private:
    engine::World& world_;
    headless::HeadlessBackend& backend_;
    std::ostream& out_;
    const ScriptLine* current_ = nullptr;
    std::optional<Failure> failure_;
    LineCursor logCursor_;
    LineCursor adCursor_;
    LineCursor urlCursor_;
};

}  // namespace runner
