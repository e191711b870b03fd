// player_event_handler.cpp: what starting and stopping each activity does to the player.
#include "platform/fps/player_event_handler.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/render_model.h"
#include "platform/engine/world.h"
#include "platform/fps/player_camera.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/weapons.h"

namespace fps {

// Gates the player's zoom, jump and run and carries their effects to the body and camera.
// startActivity() and stopActivity() share each activity's active_ flag and earliest next start;
// the per-frame update only refreshes a running zoom. A copy builds its activities on itself, so
// they act on the copied player and not on the source.
PlayerEventHandler::PlayerEventHandler(const PlayerEventHandler& other)
    : Behaviour(other),
      zoomCooldown(other.zoomCooldown),
      zoom(*this, other.zoom),
      jump(*this, other.jump),
      run(*this, other.run) {}

double PlayerEventHandler::now() const { return world().time().time; }

PlayerController* PlayerEventHandler::controller() const { return gameObject().getComponent<PlayerController>(); }

// The effect comes before active_ is set, so a refused jump or run leaves the activity idle and
// free to be tried again.
bool PlayerEventHandler::startActivity(Activity& a) {
    if (a.active_ || now() < a.nextAllowedStart_) return false;
    PlayerController* body = controller();
    switch (a.kind_) {
        case ActivityKind::Jump:
            if (!body || !body->jump()) return false;
            break;
        case ActivityKind::Run:
            if (!body || body->movementLocked()) return false;
            body->setRunning(true);
            break;
        case ActivityKind::Zoom:
            applyZoom(true);
            a.nextAllowedStart_ = now() + zoomCooldown;
            break;
    }
    a.active_ = true;
    return true;
}

// Stopping an idle activity changes nothing, and a negative pause counts as zero.
void PlayerEventHandler::stopActivity(Activity& a, double forcedPause) {
    if (!a.active_) return;
    a.active_ = false;
    double pause = std::max(0.0, forcedPause);
    switch (a.kind_) {
        case ActivityKind::Run:
            if (PlayerController* body = controller()) body->setRunning(false);
            break;
        case ActivityKind::Zoom:
            applyZoom(false);
            pause = std::max(pause, zoomCooldown);
            break;
        case ActivityKind::Jump:
            break;  // the body keeps flying; only the next jump waits for a new press
    }
    // A later start time already set is kept. With a cooldown of 0.3, a zoom started at 10.0 and
    // stopped at 10.1 may start again at 10.4, not 10.3.
    a.nextAllowedStart_ = std::max(a.nextAllowedStart_, now() + pause);
}

void PlayerEventHandler::stopAll() {
    zoom.stop();
    jump.stop();
    run.stop();
}

void PlayerEventHandler::applyZoom(bool on) {
    PlayerCamera* cam = gameObject().getComponentInChildren<PlayerCamera>();
    if (!cam) return;
    const Weapons* weapons = gameObject().getComponent<Weapons>();
    // Without weapons a zoom keeps the default view.
    cam->fieldOfView = on && weapons ? weapons->currentSpec().zoomFov : cam->defaultFieldOfView;
    // The drawn view narrows with the aim, so the scope shows what the shot will hit.
    if (auto* view = cam->gameObject().getComponent<engine::Camera>()) view->fieldOfView = cam->fieldOfView;
}

void PlayerEventHandler::onUpdate() {
    if (zoom.active()) applyZoom(true);
}

}  // namespace fps
