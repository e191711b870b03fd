// manual_sound.cpp: showing and hiding the movement sound objects.
#include "presentation/manual_sound.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene_fields.h"
#include "platform/engine/world.h"

namespace presentation {

// Plays movement sounds by showing scene objects picked by slot number. The instance registers
// itself with its world on start, so lookups through MS cannot find it before then.
ManualSound* ManualSound::MS(engine::World& world) { return engine::current<ManualSound>(world); }

void ManualSound::onStart() { engine::setCurrent<ManualSound>(world(), this); }

// A slot number past the end of the list is ignored, so callers need no size check of their own.
void ManualSound::showSound(std::size_t slot) {
    if (slot < sound.size())
        if (engine::GameObject* o = sound[slot].get()) o->show();
}

void ManualSound::hideSound(std::size_t slot) {
    if (slot < sound.size())
        if (engine::GameObject* o = sound[slot].get()) o->hide();
}

void ManualSound::footstepRunner() { showSound(0); }

void ManualSound::jump() { showSound(1); }

void ManualSound::listOperations(engine::Operations& ops) {
    // Scene content finds these by their text, so renaming a string breaks scenes that use it.
    ops.add("footstepRunner", &ManualSound::footstepRunner);
    ops.add("jump", &ManualSound::jump);
}

void ManualSound::listSceneFields(engine::SceneFields& fields) const { fields.addEach("sound", sound, kSoundCount); }

void ManualSound::remapReferences(const engine::CloneMap& map) {
    for (auto& s : sound) s = map.map(s);
}

}  // namespace presentation
