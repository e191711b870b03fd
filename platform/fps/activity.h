// activity.h: something the player does for a while (zoom, jump, run) that may refuse to start.
#pragma once

namespace fps {

class PlayerEventHandler;

enum class ActivityKind { Zoom, Jump, Run };

// The rules for each kind live in the player's event handler; an activity is its state and the
// calls the input code makes on it.
class Activity {
public:
    Activity(PlayerEventHandler& owner, ActivityKind kind) : owner_(&owner), kind_(kind) {}
    // A copy that belongs to another handler (when the player object is copied).
    Activity(PlayerEventHandler& owner, const Activity& state)
        : owner_(&owner), kind_(state.kind_), active_(state.active_), nextAllowedStart_(state.nextAllowedStart_) {}
    Activity(const Activity&) = delete;
    Activity& operator=(const Activity&) = delete;

    // False when refused: already going, too early, or the kind's own condition.
    bool tryStart();
    // Stops it if going; `forcedPause` seconds more must pass before it may start again.
    void stop(double forcedPause = 0);

    ActivityKind kind() const { return kind_; }
    bool active() const { return active_; }
    // Scaled time (engine::Time::time) before which a start is refused.
    double nextAllowedStartTime() const { return nextAllowedStart_; }

private:
    friend class PlayerEventHandler;
    PlayerEventHandler* owner_;
    ActivityKind kind_;
    bool active_ = false;
    double nextAllowedStart_ = 0;
};

}  // namespace fps
