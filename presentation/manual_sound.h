// manual_sound.h: the mission's movement sound objects, reachable by the player's input steps.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace presentation {

// Each slot of `sound` is an object whose sound plays when it is shown:
//   0 footsteps of running, 1 jump, 2 zoom switched off, 3 jump and running, 4 zoom and running.
// The scene gives at least five (checked when it goes live); a slot whose object was destroyed
// since is skipped.
class ManualSound : public engine::Behaviour<ManualSound> {
public:
    static constexpr std::string_view kClassName = "ManualSound";

    static constexpr std::size_t kSoundCount = 5;
    std::vector<engine::WeakRef<engine::GameObject>> sound;

    // The live instance of `world`: the one that started last, or null.
    static ManualSound* MS(engine::World& world);

    void showSound(std::size_t slot);
    void hideSound(std::size_t slot);

    void onStart() override;
    // "footstepRunner" and "jump": for scene content only; no code calls them.
    void listOperations(engine::Operations& ops) override;
    void listSceneFields(engine::SceneFields& fields) const override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void footstepRunner();
    void jump();
};

}  // namespace presentation
