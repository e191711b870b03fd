// scene_kit.h: small helpers the scene builders share to make interface objects.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/audio.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"

namespace scenes::kit {

// An interface object with a rectangle at `pos` (anchored position) of `size` pixels.
engine::GameObject& uiObject(engine::Scene& scene, std::string name, engine::GameObject* parent,
                             engine::Vec2 pos = {}, engine::Vec2 size = {100, 100});
// A hidden panel (most panels start hidden and are shown by the controller).
engine::GameObject& panel(engine::Scene& scene, std::string name, engine::GameObject* parent, bool shown = false);
engine::Text& label(engine::Scene& scene, std::string name, engine::GameObject* parent, std::string text,
                    engine::Vec2 pos = {}, int fontSize = 32);
engine::Button& button(engine::Scene& scene, std::string name, engine::GameObject* parent, engine::Component& target,
                       std::string operation, std::optional<int> arg = std::nullopt, std::string caption = {},
                       engine::Vec2 pos = {});
std::shared_ptr<const engine::AudioClip> clip(std::string name, float seconds);
// A sound object; with playWhenShown it plays each time it is shown.
engine::AudioSource& sound(engine::Scene& scene, std::string name, engine::GameObject* parent, std::string clipName,
                           float seconds, bool playWhenShown = false);

}  // namespace scenes::kit
