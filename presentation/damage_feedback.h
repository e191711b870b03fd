// damage_feedback.h: the HUD's answers to the fight: an X round the crosshair when a shot hurt
// a soldier, and, when the player is hurt, a red flash over the screen and a red bar on the
// side the shot came from.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace presentation {

// Watches the tagged player's guns; shows `marker` for `showTime` scaled seconds per hit.
class HitMarker : public engine::Behaviour<HitMarker> {
public:
    static constexpr std::string_view kClassName = "HitMarker";
    engine::GameObject* marker = nullptr;
    float showTime = 0.15f;
    void onUpdate() override;
    void listSceneFields(engine::SceneFields& fields) const override;

private:
    int shotsSeen_ = -1;
    double hideAt_ = -1;
};

// Where a hurt came from, as seen by the player's eye.
enum class HurtSide { Front, Right, Back, Left };
HurtSide sideOfAngle(float clockwiseDegrees);

// Watches the tagged player's health. The flash image's alpha pulses from `peakAlpha` to 0
// over `fadeTime`; the hint for the attacker's side shows as long, the others hide.
class DamageFlash : public engine::Behaviour<DamageFlash> {
public:
    static constexpr std::string_view kClassName = "DamageFlash";
    engine::Image* flash = nullptr;
    std::array<engine::GameObject*, 4> hints{};  // front, right, back, left
    float peakAlpha = 0.35f;
    float fadeTime = 0.6f;
    void onUpdate() override;
    void listSceneFields(engine::SceneFields& fields) const override;
    HurtSide lastSide() const { return side_; }

private:
    int hitsSeen_ = -1;
    double hitAt_ = -1e9;
    HurtSide side_ = HurtSide::Front;
};

}  // namespace presentation
