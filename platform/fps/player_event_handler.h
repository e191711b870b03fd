// player_event_handler.h: the player's activities (zoom, jump, run) and the rules for starting them.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/fps/activity.h"

namespace fps {

class PlayerController;
class PlayerCamera;
class Weapons;

// On the player's root object, next to the controller and the weapons it acts on.
//   jump: starts only on the ground, and again only after it was stopped;
//   run:  raises the controller to its run speed until stopped;
//   zoom: narrows the camera to the gun's zoom view; each start and stop holds the next start
//         back by `zoomCooldown`, so a held button cannot flicker it every frame.
// Jump and run refuse once the body is locked (after death).
class PlayerEventHandler : public engine::Behaviour<PlayerEventHandler> {
public:
    static constexpr std::string_view kClassName = "PlayerEventHandler";

    PlayerEventHandler() = default;
    PlayerEventHandler(const PlayerEventHandler& other);

    double zoomCooldown = 0.3;  // seconds of scaled time

    Activity zoom{*this, ActivityKind::Zoom};
    Activity jump{*this, ActivityKind::Jump};
    Activity run{*this, ActivityKind::Run};

    void stopAll();

    // Keeps the zoomed view right when the gun in hand changes.
    void onUpdate() override;

private:
    friend class Activity;
    bool startActivity(Activity& a);
    void stopActivity(Activity& a, double forcedPause);
    void applyZoom(bool on);
    double now() const;
    PlayerController* controller() const;
};

}  // namespace fps
