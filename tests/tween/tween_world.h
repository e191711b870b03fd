// tween_world.h: a world with one empty live scene and a probe component, for the tween tests.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/tween/tweens.h"

namespace engine {
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace engine

namespace tween_testing {

inline constexpr double kFrame = 1.0 / 60;

// The anchored position of an interface object (made with createUi, so it has a rectangle).
inline engine::Vec3& anchored(engine::GameObject& o) { return o.addRect().anchoredPosition; }

// An owner for delayed calls, and a way to act from inside a frame's updates.
class Probe : public engine::Behaviour<Probe> {
public:
    static constexpr std::string_view kClassName = "Probe";
    std::function<void(Probe&)> onUpdateDo;
    void onUpdate() override {
        if (onUpdateDo) onUpdateDo(*this);
    }
};

struct TweenWorld {
    engine::World world;
    std::vector<std::string> errors;

    TweenWorld() {
        world.errorSink = [this](const std::string& line) { errors.push_back(line); };
        world.registerScene("T", 0, [](engine::Scene&) {});
        world.loadSceneNow("T");
    }

    engine::Scene& scene() { return *world.activeScene(); }
    tween::Tweens& tweens() { return tween::Tweens::of(world); }
    engine::GameObject& ui(std::string name) { return scene().createUi(std::move(name)); }
    Probe& probe(std::string name = "probe") { return scene().create(std::move(name)).addComponent<Probe>(); }

    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) world.runFrame(dt);
    }
    std::uint64_t frame() const { return world.time().frameCount; }
};

}  // namespace tween_testing
