// mobile_input_handler.h: turns the on-screen controls into the player's movement, look and shots.
#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/fps/aim_assist.h"

namespace fps {

class PlayerEventHandler;

// On the player's root object; runs every frame while enabled. It reads the controls and axes by
// the engine's names (platform/engine/control_names.h). Each frame, in order:
//   0 simulateTouchWithMouse follows the mouse on the on-screen controls (see the field);
//   1 the movement input becomes the raw axes "Horizontal" and "Vertical";
//   2 the look input, scaled by the look sensitivity (and flipped up for down with invertY),
//     turns the body and the camera; a thumb's look gets the aim assist;
//   3 the movement buttons (jump, run, zoom): the game's steps if it installed them, else the
//     kit's own (defaultMovementButtons);
//   4 "Fire" held fires the gun in hand, "Reload" pressed reloads it.
// Switching the handler off is how the player's gameplay input is switched off. While it runs on
// a world at full speed it claims the pointer for mouse look (engine::Input), so a backend
// captures the mouse during play and lets it go whenever a panel pauses or switches the handler off.
class MobileInputHandler : public engine::Behaviour<MobileInputHandler> {
public:
    static constexpr std::string_view kClassName = "MobileInputHandler";
    // The globalQuery name of simulateTouchWithMouse.
    static constexpr std::string_view kSimulateTouchWithMouse = "SimulateTouchWithMouse";

    using MovementButtons = std::function<void(MobileInputHandler&, PlayerEventHandler&)>;

    // With the mouse standing in for touches, the run button drives straight ahead and the zoom
    // button counts while held rather than when pressed. Switched on each frame while the mouse
    // holds an on-screen control, and off again when it lets go; a value set from outside (a
    // script, a test) is left as it was set.
    bool simulateTouchWithMouse = false;
    MovementButtons movementButtons;
    float lookSensitivity = 1.0f;  // times the backend's look; the saved setting, clamped
    bool invertY = false;
    AimAssist aimAssist;

    // Input for this frame.
    bool buttonAnyState(std::string_view control) const;
    bool buttonPressed(std::string_view control) const;  // went down this frame
    float axisRaw(std::string_view axisName) const;
    engine::Vec2 look() const;
    // This frame's look as it turns the player: sensitivity, invert-Y and the aim assist applied.
    engine::Vec2 effectiveLook() const;
    // Named settings of the handler: "SimulateTouchWithMouse"; unknown names answer false.
    bool globalQuery(std::string_view name) const;

    // The player's movement input (x: strafe right, y: ahead) for this frame.
    void setMoveInput(engine::Vec2 input);
    engine::Vec2 moveInput() const;

    // Jump while "Jump" is held; run while "Run" is held (straight ahead when touches are
    // simulated); zoom toggled by "Zoom" once its next allowed start time has come.
    static void defaultMovementButtons(MobileInputHandler& input, PlayerEventHandler& events);

    void onUpdate() override;
    void onDisable() override;

private:
    void followMouse();

    bool reportedMissing_ = false;
    bool mouseSetSimulation_ = false;  // the mouse, not a script, switched simulation on
};

}  // namespace fps
