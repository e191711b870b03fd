// progress_watch.h: the promises a player relies on without knowing it, checked after every
// frame: progress is never lost, coins move only by what the game pays or charges, time runs at
// one of its three speeds, and no screen leaves the player with nothing to press and no way out.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/engine/world.h"

namespace runner {

// Tells a scene load from the next frame of the same scene. A new scene may be given the
// address of the one it replaced, so the scene's first object is watched too: it goes with its
// scene.
class SceneChange {
public:
    // True when the active scene is another one than at the last call (the first call included).
    bool check(engine::World& world);

private:
    const engine::Scene* scene_ = nullptr;
    engine::WeakRef<engine::GameObject> first_;
    bool seen_ = false;
};

class ProgressWatch {
public:
    // A scene with nothing to press for this long (unscaled seconds) is stuck, if a back key
    // pressed in that stretch, at least kBackGraceSeconds before, led nowhere.
    static constexpr double kStuckSeconds = 30;
    static constexpr double kBackGraceSeconds = 5;

    // What the store holds now is the starting point: a save may begin anywhere.
    explicit ProgressWatch(engine::World& world);

    // After a frame: the first promise broken, in one line, or nothing. Once broken the watch
    // is spent; later calls say nothing new.
    std::optional<std::string> check(engine::World& world);

private:
    struct Progress {
        std::array<int, 6> guns{};
        int unlockedLevel = 0;
        int fullUnlock = 0;
        int lastRung = 0;
        int coins = 0;
    };
    static Progress read(const engine::SettingsStore& store);

    std::optional<std::string> checkProgress(engine::World& world, const Progress& now) const;
    std::optional<std::string> checkStuck(engine::World& world);

    Progress last_;
    // The stuck rule: the scene being watched, since when nothing in it could be pressed, and
    // the last back key in that stretch.
    SceneChange scene_;
    std::optional<double> nothingSince_;
    std::optional<double> backAt_;
    double lastScan_ = 0;
    bool spent_ = false;
};

// True when a shown, clickable button or a shown on-screen control is in the active scene or
// among the kept objects.
bool anythingToPress(engine::World& world);

}  // namespace runner
