// mobile_input_handler.cpp: the per-frame input step of the local player.
#include "platform/fps/mobile_input_handler.h"

#include "platform/engine/control_names.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui_pointer.h"
#include "platform/engine/world.h"
#include "platform/fps/player_camera.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/player_event_handler.h"
#include "platform/fps/weapons.h"

namespace fps {

namespace controls = engine::controls;

bool MobileInputHandler::buttonAnyState(std::string_view control) const { return world().input().controlHeld(control); }

bool MobileInputHandler::buttonPressed(std::string_view control) const {
    return world().input().controlPressed(control);
}

float MobileInputHandler::axisRaw(std::string_view axisName) const { return world().input().axis(axisName); }

engine::Vec2 MobileInputHandler::look() const { return world().input().look(); }

// Inversion and sensitivity come before the aim assist, so assistedLook receives the look already
// flipped and scaled. Only a touch look with the assist enabled goes that far; otherwise the
// scaled value is returned as it is. Without a PlayerCamera among the children, the player's own
// transform stands in for the eye.
engine::Vec2 MobileInputHandler::effectiveLook() const {
    engine::Vec2 raw = look();
    if (invertY) raw.y = -raw.y;
    raw = raw * lookSensitivity;
    if (world().input().lookSource() != engine::LookSource::Touch || !aimAssist.enabled) return raw;
    const PlayerCamera* cam = gameObject().getComponentInChildren<PlayerCamera>();
    const engine::Transform& eye = cam ? cam->transform() : transform();
    return assistedLook(world(), gameObject(), eye, aimAssist, raw);
}

bool MobileInputHandler::globalQuery(std::string_view name) const {
    return name == kSimulateTouchWithMouse && simulateTouchWithMouse;
}

void MobileInputHandler::setMoveInput(engine::Vec2 input) {
    if (auto* body = gameObject().getComponent<PlayerController>()) body->setMoveInput(input);
}

engine::Vec2 MobileInputHandler::moveInput() const {
    const auto* body = gameObject().getComponent<PlayerController>();
    return body ? body->moveInput() : engine::Vec2{};
}

// Jump and run are requested again on each frame they are held and stopped on each frame they are
// not, so this relies on being called once per frame.
void MobileInputHandler::defaultMovementButtons(MobileInputHandler& input, PlayerEventHandler& events) {
    if (input.buttonAnyState(controls::kJump))
        events.jump.tryStart();
    else
        events.jump.stop();

    if (input.buttonAnyState(controls::kRun)) {
        // Replaces the axes that onUpdate has already passed on this frame, so the buttons have to
        // run after the movement input is set.
        if (input.globalQuery(kSimulateTouchWithMouse)) input.setMoveInput({0, 1});
        events.run.tryStart();
    } else {
        events.run.stop();
    }

    const bool simulated = input.globalQuery(kSimulateTouchWithMouse);
    // A held button passes this test every frame, so under simulation it is the start time checked
    // below that spaces the toggles out.
    const bool zoomTrigger = simulated ? input.buttonAnyState(controls::kZoom) : input.buttonPressed(controls::kZoom);
    if (!zoomTrigger || input.world().time().time < events.zoom.nextAllowedStartTime()) return;
    if (events.zoom.active())
        events.zoom.stop();
    else
        events.zoom.tryStart();
}

// mouseSetSimulation_ remembers who switched simulation on. If the flag was already true when the
// mouse took a control, it is not claimed here, and so it is not cleared when the mouse lets go.
void MobileInputHandler::followMouse() {
    const bool mouse = world().service<engine::UiPointer>().mouseDrivesControls();
    if (mouse && !simulateTouchWithMouse) {
        simulateTouchWithMouse = true;
        mouseSetSimulation_ = true;
    } else if (!mouse && mouseSetSimulation_) {
        simulateTouchWithMouse = false;
        mouseSetSimulation_ = false;
    }
}

// followMouse goes first so that the buttons further down see this frame's simulation flag.
void MobileInputHandler::onUpdate() {
    followMouse();
    engine::GameObject& player = gameObject();
    auto* body = player.getComponent<PlayerController>();
    auto* events = player.getComponent<PlayerEventHandler>();
    if (!body || !events) {
        // Reported once per handler, since the check fails again on every frame until both
        // components exist.
        if (!reportedMissing_)
            world().reportError("MobileInputHandler on \"" + player.path() +
                                "\" needs a PlayerController and a PlayerEventHandler on the same object");
        reportedMissing_ = true;
        return;
    }
    body->setMoveInput({axisRaw(controls::kHorizontal), axisRaw(controls::kVertical)});
    if (world().time().timeScale() == 1.0) world().input().claimPointerCapture();
    body->turn(effectiveLook());
    if (movementButtons)
        movementButtons(*this, *events);
    else
        defaultMovementButtons(*this, *events);
    // Weapons are optional: a player without them still moves and looks.
    if (auto* weapons = player.getComponent<Weapons>()) {
        if (buttonAnyState(controls::kFire)) weapons->fire();
        if (buttonPressed(controls::kReload)) weapons->reload();
    }
}

// The controller keeps no fresh input once onUpdate stops running, so the last movement is zeroed
// here.
void MobileInputHandler::onDisable() { setMoveInput({}); }

}  // namespace fps
