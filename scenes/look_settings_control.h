// look_settings_control.h: the pause menu's look settings: look speed, invert-Y and the aim
// assist for thumbs, saved in the settings store and handed to the player's input handler.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace scenes {

// Sits on an always-shown object of the mission, so the settings reach the player from the
// first frame; the pause menu's buttons call its operations.
class LookSettingsControl : public engine::Behaviour<LookSettingsControl> {
public:
    static constexpr std::string_view kClassName = "LookSettingsControl";

    engine::WeakRef<engine::Slider> speedBar;
    engine::WeakRef<engine::Text> speedValue;
    // A switch's state as the player sees it: "ON" or "OFF" on a pill that is lit while on.
    struct Switch {
        engine::WeakRef<engine::Text> state;
        engine::WeakRef<engine::Image> pill;
    };
    Switch invertSwitch;
    Switch assistSwitch;

    // The stored settings, clamped.
    int sensitivityPercent() const;
    bool invertY() const;
    bool aimAssist() const;

    void SensitivityDown();
    void SensitivityUp();
    void ToggleInvertY();
    void ToggleAimAssist();

    void onStart() override;
    void onUpdate() override;
    void listOperations(engine::Operations& ops) override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void show();   // the captions and the bar from the stored values
    void apply();  // the stored values onto the player's input handler
    void setSensitivity(int percent);
};

}  // namespace scenes
