// sim_player.h: a simulated player that plays a mission through the player's own controls.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "platform/engine/math.h"
#include "runner/playtest/nav_grid.h"
#include "runner/playtest/profile.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace fps {
class PlayerDamageHandler;
}

namespace playtest {

// What it knows is what a player on the screen knows: soldiers inside the camera's view with
// nothing solid in between, the radar's dots (soldiers within kRadarReach), the side a hurt came
// from (the HUD's red bar), its own health and ammunition, and the layout of the level it can see
// (where it can walk). It never sees through walls, reacts only after its reaction time, turns
// no faster than a thumb does and its aim settles as a person's does.
//
// Each frame, before the world's frame, it stages its input: the movement axes, a touch look,
// and the fire, zoom, run and reload controls, and it presses the briefing's start button.
class SimPlayer {
public:
    static constexpr float kRadarReach = 40.0f;  // metres: what the mission's radar shows
    static constexpr float kSightLimit = 120.0f;

    SimPlayer(const Profile& profile, std::uint32_t seed);

    void beforeFrame(engine::World& world);

    bool started() const { return started_; }
    bool playerDead() const { return dead_; }
    float healthLost() const { return healthLost_; }
    int shotsFired() const { return shotsFired_; }

private:
    struct Seen {
        const engine::GameObject* soldier;
        engine::Vec3 point;
        float distance;
    };
    struct Body {
        engine::GameObject* root = nullptr;
        engine::GameObject* eye = nullptr;
        fps::PlayerDamageHandler* health = nullptr;
    };

    Body findBody(engine::World& world) const;
    void pressStartWhenShown(engine::World& world);
    std::vector<Seen> lookAround(engine::World& world, const Body& body) const;
    void fight(engine::World& world, const Body& body, const Seen& target, double now, float dt);
    void roam(engine::World& world, const Body& body, double now, float dt);
    // Turns the view toward a direction at the profile's rate; returns the angle still to go.
    float turnToward(engine::World& world, const Body& body, engine::Vec3 direction, float dt);
    engine::Vec2 aimError(double now) const;
    void startNewAim(double now);

    Profile profile_;
    std::mt19937 rng_;
    bool started_ = false;
    double startShownAt_ = -1;
    bool dead_ = false;
    float lastHealth_ = -1;
    float healthLost_ = 0;
    int shotsFired_ = 0;
    int lastShotCount_ = -1;
    int hitsSeen_ = 0;

    // The soldier being fought and how the aim at it stands.
    const engine::GameObject* target_ = nullptr;
    double targetSince_ = 0;  // when it was first seen (the reaction runs from here)
    double targetLastSeen_ = 0;
    engine::Vec2 firstError_{};
    float errorWander_ = 0;
    std::optional<engine::Vec3> lastSeenAt_;
    double lastSeenTime_ = -1e9;

    // A hurt from out of view: where to turn, from when.
    std::optional<float> hurtHeading_;
    double hurtTurnFrom_ = 0;

    // Falling back: the last spot where nothing was in view and nothing hurt, and how long to
    // make for it and then hold.
    std::optional<engine::Vec3> quietSpot_;
    double quietSpotAt_ = -1e9;
    double lastHurtAt_ = -1e9;
    double fallBackUntil_ = -1;
    double holdUntil_ = -1;
    bool steer(engine::World& world, const Body& body, engine::Vec3 goal, double now, float dt, bool run);

    // Getting about.
    std::optional<NavGrid> grid_;
    std::vector<engine::Vec3> path_;
    std::optional<engine::Vec3> pathGoal_;
    double replanAt_ = 0;
    engine::Vec3 progressFrom_{};
    double progressCheckAt_ = 0;
    std::optional<engine::Vec3> wanderGoal_;
    double burstFrom_ = -1;  // when the trigger went down for this burst
    double pauseUntil_ = 0;
    bool zoomWanted_ = false;
    double zoomPressedAt_ = -1e9;
};

}  // namespace playtest
