// run_context.cpp
#include "runner/run_context.h"

#include <exception>

namespace runner {

void RunContext::runFrame() {
    if (failed()) return;
    driver_.runFrame();
    for (const auto& watch : watches_) {
        if (failed()) return;
        guarded([&] { watch(*this); });
    }
}

void RunContext::atNextInputStep(std::function<void(RunContext&)> action) {
    const ScriptLine* queuedBy = current_;
    world_.atNextInputStep([this, queuedBy, action = std::move(action)] {
        if (failed()) return;
        const ScriptLine* running = current_;
        current_ = queuedBy;
        guarded([&] { action(*this); });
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
