// sim_player.cpp: the simulated player's eyes, thumbs and choices, once a frame.
#include "runner/playtest/sim_player.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/control_names.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render_model.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"
#include "platform/fps/mobile_input_handler.h"
#include "platform/fps/player_builder.h"
#include "platform/fps/player_camera.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/player_event_handler.h"
#include "platform/fps/weapons.h"
#include "platform/squad/health.h"
#include "platform/squad/sight.h"
#include "platform/squad/soldier_queries.h"

namespace playtest {
namespace {

namespace controls = engine::controls;
using engine::Vec2;
using engine::Vec3;

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// How quickly a thumb closes on where it wants the view: a time constant, seconds.
constexpr float kTurnTimeConstant = 0.1f;
// The operation the briefing's start button is bound to.
constexpr const char* kStartOperation = "skipbtn";
// A soldier lost from view is kept in mind this long before the player looks for another.
constexpr double kKeepTargetSeconds = 0.8;
// Where a soldier was last seen is worth walking to for this long.
constexpr double kRememberSeenSeconds = 15.0;
constexpr float kWaypointReached = 0.7f;
constexpr double kReplanSeconds = 1.5;
constexpr double kProgressCheckSeconds = 1.5;
constexpr float kMinProgress = 0.5f;
// Walks straight on only while the way ahead is within this angle of the view.
constexpr float kWalkWithinDegrees = 35.0f;
// Turns of the aim error's direction per second while the player holds on a target.
constexpr float kErrorWanderRadiansPerSecond = 1.2f;
constexpr double kZoomPressGap = 0.4;
// A sweep for soldiers goes at least this far each leg.
constexpr float kWanderAtLeast = 25.0f;
// Nothing seen and no hurt for this long makes a spot quiet.
constexpr double kQuietSeconds = 2.0;
// The longest it makes for a quiet spot before it stands and fights again.
constexpr double kFallBackSeconds = 4.0;
// Guns quicker than this between shots are held down rather than tapped.
constexpr double kAutomaticBelow = 0.2;

float wrapDegrees(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0) a += 360.0f;
    return a - 180.0f;
}
float headingOf(Vec3 v) { return std::atan2(v.x, v.z) * kDegrees; }
float elevationOf(Vec3 v) { return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * kDegrees; }
Vec3 fromAngles(float heading, float elevation) {
    const float h = heading / kDegrees, e = elevation / kDegrees;
    return {std::sin(h) * std::cos(e), std::sin(e), std::cos(h) * std::cos(e)};
}
float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

SimPlayer::SimPlayer(const Profile& profile, std::uint32_t seed) : profile_(profile), rng_(seed) {}

SimPlayer::Body SimPlayer::findBody(engine::World& world) const {
    Body b;
    for (engine::GameObject* o : world.findWithTag(fps::kPlayerTag)) {
        auto* health = o->getComponent<fps::PlayerDamageHandler>();
        if (!health) continue;
        b.root = o;
        b.health = health;
        for (engine::GameObject* child : o->children())
            if (child->getComponent<fps::PlayerCamera>()) b.eye = child;
        break;
    }
    return b;
}

void SimPlayer::pressStartWhenShown(engine::World& world) {
    engine::Scene* scene = world.activeScene();
    if (!scene) return;
    engine::Button* start = nullptr;
    for (const auto& o : scene->objects()) {
        if (o->markedForRemoval()) continue;
        for (engine::Button* b : o->getComponents<engine::Button>())
            if (b->boundTo(kStartOperation, std::nullopt) && b->clickable()) start = b;
    }
    const double now = world.time().unscaledTime;
    if (!start) {
        startShownAt_ = -1;
        return;
    }
    if (startShownAt_ < 0) startShownAt_ = now;
    if (now - startShownAt_ < profile_.startPressSeconds) return;
    start->click();
    started_ = true;
}

std::vector<SimPlayer::Seen> SimPlayer::lookAround(engine::World& world, const Body& body) const {
    std::vector<Seen> seen;
    engine::Scene* scene = world.activeScene();
    const auto* camera = body.eye->getComponent<engine::Camera>();
    if (!scene || !camera) return seen;
    const Vec3 eye = body.eye->transform().position();
    const Vec3 forward = body.eye->transform().forward();
    const engine::Vec2 screen{static_cast<float>(world.screenWidth()), static_cast<float>(world.screenHeight())};
    const float aspect = screen.y > 0 ? screen.x / screen.y : 16.0f / 9.0f;
    const float halfV = camera->fieldOfView * 0.5f;
    const float halfH = std::atan(std::tan(halfV / kDegrees) * aspect) * kDegrees;
    for (squad::Health* h : squad::livingSoldiers(*scene)) {
        const engine::GameObject& soldier = h->gameObject();
        const Vec3 point = squad::aimPointOf(soldier);
        const Vec3 to = point - eye;
        const float distance = to.length();
        if (distance < 1e-3f || distance > kSightLimit) continue;
        if (std::fabs(wrapDegrees(headingOf(to) - headingOf(forward))) > halfH) continue;
        if (std::fabs(elevationOf(to) - elevationOf(forward)) > halfV) continue;
        if (!squad::clearLine(world.physics(), eye, point, body.root, &soldier)) continue;
        seen.push_back({&soldier, point, distance});
    }
    return seen;
}

Vec2 SimPlayer::aimError(double now) const {
    const float held = static_cast<float>(now - targetSince_);
    const float first = firstError_.length();
    const float steady = profile_.steadyAimErrorDegrees;
    const float size = steady + std::max(0.0f, first - steady) * std::exp(-held / profile_.aimSettleSeconds);
    const float angle = errorWander_ + kErrorWanderRadiansPerSecond * held;
    return {size * std::cos(angle), size * std::sin(angle)};
}

void SimPlayer::startNewAim(double now) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float angle = unit(rng_) * 2.0f * std::numbers::pi_v<float>;
    const float size = profile_.firstAimErrorDegrees * (0.6f + 0.8f * unit(rng_));
    firstError_ = {size * std::cos(angle), size * std::sin(angle)};
    errorWander_ = angle;
    targetSince_ = now;
}

float SimPlayer::turnToward(engine::World& world, const Body& body, Vec3 direction, float dt) {
    const Vec3 forward = body.eye->transform().forward();
    const float yaw = wrapDegrees(headingOf(direction) - headingOf(forward));
    const float pitch = elevationOf(direction) - elevationOf(forward);
    const float most = profile_.turnDegreesPerSecond * dt;
    const float share = 1.0f - std::exp(-dt / kTurnTimeConstant);
    float dx = std::clamp(yaw * share, -most, most);
    float dy = std::clamp(pitch * share, -most, most);
    // A player learns their own look speed and which way is up.
    if (const auto* input = body.root->getComponent<fps::MobileInputHandler>()) {
        const float sensitivity = input->lookSensitivity > 0.01f ? input->lookSensitivity : 1.0f;
        dx /= sensitivity;
        dy /= sensitivity;
        if (input->invertY) dy = -dy;
    }
    world.input().addLook({dx, dy}, engine::LookSource::Touch);
    return std::hypot(yaw, pitch);
}

void SimPlayer::beforeFrame(engine::World& world) {
    engine::Input& input = world.input();
    // Buttons pressed for one frame are let go before the next.
    input.setControl(controls::kReload, false);
    input.setControl(controls::kZoom, false);
    if (!started_) {
        pressStartWhenShown(world);
        return;
    }
    const Body body = findBody(world);
    if (!body.root || !body.eye || !body.health) return;
    if (body.health->dead()) {
        dead_ = true;
        input.setControl(controls::kFire, false);
        return;
    }
    const float health = body.health->currentHealth;
    if (lastHealth_ >= 0 && health < lastHealth_) healthLost_ += lastHealth_ - health;
    lastHealth_ = health;
    const auto* weapons = body.root->getComponent<fps::Weapons>();
    if (weapons) {
        if (lastShotCount_ >= 0) shotsFired_ += std::max(0, weapons->shotsFired() - lastShotCount_);
        lastShotCount_ = weapons->shotsFired();
    }
    // Only play counts: the world frozen by a panel is not the player's to move.
    if (world.time().timeScale() < 0.5) {
        input.setControl(controls::kFire, false);
        input.setAxis(controls::kHorizontal, 0);
        input.setAxis(controls::kVertical, 0);
        return;
    }
    const double now = world.time().unscaledTime;
    const float dt = static_cast<float>(std::max(world.time().unscaledDeltaTime, 1e-4));
    if (!grid_) {
        std::vector<const engine::GameObject*> movers{body.root};
        if (engine::Scene* scene = world.activeScene())
            for (const auto& o : scene->objects())
                if (o->getComponent<squad::Health>()) movers.push_back(o.get());
        grid_ = NavGrid::fromPhysics(world.physics(), movers, 0.55f, 0.35f, 1.7f);
    }

    const std::vector<Seen> seen = lookAround(world, body);
    const Seen* pick = nullptr;
    for (const Seen& s : seen)
        if (s.soldier == target_) pick = &s;
    if (!pick && (target_ == nullptr || now - targetLastSeen_ > kKeepTargetSeconds)) {
        // The one nearest the crosshair, nearer ones first: where a person's eye goes.
        const Vec3 forward = body.eye->transform().forward();
        float best = 1e9f;
        for (const Seen& s : seen) {
            const Vec3 to = s.point - body.eye->transform().position();
            const float off = std::fabs(wrapDegrees(headingOf(to) - headingOf(forward)));
            const float score = off + s.distance * 0.5f;
            if (score < best) best = score, pick = &s;
        }
        if (pick) {
            target_ = pick->soldier;
            startNewAim(now);
        } else {
            target_ = nullptr;
        }
    }
    if (pick) {
        targetLastSeen_ = now;
        lastSeenAt_ = pick->point;
        lastSeenTime_ = now;
        hurtHeading_.reset();
    }

    // A hurt from nobody in view: the HUD's red bar says which side; turn that way.
    if (body.health->hitsTaken() > hitsSeen_) {
        hitsSeen_ = body.health->hitsTaken();
        lastHurtAt_ = now;
        if (!pick) {
            const Vec3 from = body.health->lastHit().direction * -1.0f;
            const float camHeading = headingOf(body.eye->transform().forward());
            const float rel = wrapDegrees(headingOf(from) - camHeading);
            float side = 0;
            if (rel > 45 && rel <= 135)
                side = 90;
            else if (rel < -45 && rel >= -135)
                side = -90;
            else if (std::fabs(rel) > 135)
                side = 180;
            if (side != 0 && !hurtHeading_) {
                hurtHeading_ = wrapDegrees(camHeading + side);
                hurtTurnFrom_ = now + profile_.reactionSeconds;
            }
        }
    }

    const Vec3 at = body.root->transform().position();
    if (seen.empty() && now - lastHurtAt_ > kQuietSeconds && now - quietSpotAt_ > 0.5) {
        quietSpot_ = at;
        quietSpotAt_ = now;
    }
    const bool outnumbered =
        profile_.fallBackWhenSeeing > 0 && static_cast<int>(seen.size()) >= profile_.fallBackWhenSeeing;
    const bool hurting = health < profile_.fallBackBelowHealth && now - lastHurtAt_ < kQuietSeconds;
    if (fallBackUntil_ < now && (outnumbered || hurting) && quietSpot_ && flatDistance(*quietSpot_, at) > 2.0f &&
        now > holdUntil_) {
        fallBackUntil_ = now + kFallBackSeconds;
        path_.clear();
    }
    if (now < fallBackUntil_ && quietSpot_) {
        input.setControl(controls::kFire, false);
        zoomWanted_ = false;
        if (steer(world, body, *quietSpot_, now, dt, true) || flatDistance(*quietSpot_, at) < 1.0f) {
            fallBackUntil_ = -1;
            holdUntil_ = now + profile_.holdSeconds;
        }
    } else if (pick) {
        fight(world, body, *pick, now, dt);
    } else {
        input.setControl(controls::kFire, false);
        roam(world, body, now, dt);
    }

    // Zoom follows the wish, one press at a time.
    if (const auto* events = body.root->getComponent<fps::PlayerEventHandler>()) {
        if (events->zoom.active() != zoomWanted_ && now - zoomPressedAt_ > kZoomPressGap) {
            input.pressControl(controls::kZoom);
            zoomPressedAt_ = now;
        }
    }
    // Tops the magazine up between fights.
    if (weapons && !pick && !weapons->reloading()) {
        const fps::GunState gun = weapons->state(weapons->currentGun());
        if (gun.reserve > 0 && gun.magazine * 2 < weapons->currentSpec().magazine)
            input.pressControl(controls::kReload);
    }
}

void SimPlayer::fight(engine::World& world, const Body& body, const Seen& target, double now, float dt) {
    engine::Input& input = world.input();
    input.setControl(controls::kRun, false);
    input.setAxis(controls::kHorizontal, 0);
    const bool reacted = now - targetSince_ >= profile_.reactionSeconds;
    const Vec3 eye = body.eye->transform().position();
    const Vec3 to = target.point - eye;
    const Vec2 error = aimError(now);
    const Vec3 aimed = fromAngles(headingOf(to) + error.x, elevationOf(to) + error.y);
    float off = 180.0f;
    if (reacted) off = turnToward(world, body, aimed, dt);
    const auto* weapons = body.root->getComponent<fps::Weapons>();
    const float range = weapons ? weapons->currentSpec().range : 100.0f;
    const bool close = target.distance <= profile_.closeInBeyond;
    input.setAxis(controls::kVertical, !close && reacted && off < 20.0f ? 1.0f : 0.0f);
    zoomWanted_ = reacted && profile_.zoomBeyond && target.distance > *profile_.zoomBeyond && off < 10.0f;
    bool fire = reacted && off <= profile_.fireWithinDegrees && target.distance <= range &&
                !(weapons && weapons->reloading()) && now >= pauseUntil_;
    // A gun that keeps firing climbs off the target; people fire it in bursts.
    const bool automatic = weapons && weapons->currentSpec().fireInterval < kAutomaticBelow;
    if (fire && automatic) {
        if (burstFrom_ < 0) burstFrom_ = now;
        if (now - burstFrom_ >= profile_.burstSeconds) {
            fire = false;
            pauseUntil_ = now + profile_.burstPauseSeconds;
        }
    }
    if (!fire) burstFrom_ = -1;
    input.setControl(controls::kFire, fire);
}

void SimPlayer::roam(engine::World& world, const Body& body, double now, float dt) {
    engine::Input& input = world.input();
    zoomWanted_ = false;
    const Vec3 at = body.root->transform().position();
    input.setAxis(controls::kHorizontal, 0);

    if (hurtHeading_) {
        input.setAxis(controls::kVertical, 0);
        input.setControl(controls::kRun, false);
        if (now < hurtTurnFrom_) return;
        const float left = turnToward(world, body, fromAngles(*hurtHeading_, 0), dt);
        if (left < 10.0f) hurtHeading_.reset();
        return;
    }

    // Where to go: the nearest dot on the radar, else where a soldier was last seen, else the
    // middle of the level and then anywhere near it.
    std::optional<Vec3> goal;
    float nearestDot = 1e9f;
    if (engine::Scene* scene = world.activeScene())
        for (squad::Health* h : squad::livingSoldiers(*scene)) {
            const Vec3 p = h->gameObject().transform().position();
            const float d = flatDistance(p, at);
            if (d <= kRadarReach && d < nearestDot) nearestDot = d, goal = p;
        }
    if (!goal && lastSeenAt_ && now - lastSeenTime_ < kRememberSeenSeconds) {
        if (flatDistance(*lastSeenAt_, at) < 2.0f)
            lastSeenAt_.reset();
        else
            goal = *lastSeenAt_;
    }
    if (!goal) {
        // The middle first, where a level's enemies mostly are; then anywhere not close by,
        // as a person sweeps a map for the last of them.
        if (!wanderGoal_ || flatDistance(*wanderGoal_, at) < 2.0f) {
            std::optional<Vec3> next;
            if (!wanderGoal_) next = grid_->nearestWalkable(Vec3{0, 0, 0});
            for (int tries = 0; tries < 8 && (!next || flatDistance(*next, at) < kWanderAtLeast); ++tries)
                next = grid_->randomWalkable(rng_);
            wanderGoal_ = next.value_or(at);
        }
        goal = wanderGoal_;
    }

    // Holding a quiet spot: face the nearest dot and let them come.
    if (now < holdUntil_ && nearestDot <= kRadarReach) {
        input.setAxis(controls::kVertical, 0);
        input.setControl(controls::kRun, false);
        Vec3 toDot = *goal - at;
        toDot.y = 0;
        turnToward(world, body, toDot, dt);
        return;
    }
    steer(world, body, *goal, now, dt, profile_.runsBetweenFights && nearestDot > kRadarReach);
}

bool SimPlayer::steer(engine::World& world, const Body& body, Vec3 goal, double now, float dt, bool run) {
    engine::Input& input = world.input();
    const Vec3 at = body.root->transform().position();
    input.setAxis(controls::kHorizontal, 0);
    // An empty path after a plan means the goal cannot be reached from here; it is not planned
    // again until the goal moves or the plan is due, so a shut-in goal costs one search.
    if (!pathGoal_ || flatDistance(*pathGoal_, goal) > 3.0f || now >= replanAt_) {
        path_ = grid_->path(at, goal);
        pathGoal_ = goal;
        replanAt_ = now + kReplanSeconds;
        if (path_.empty() && flatDistance(at, goal) > 2.0f) {
            wanderGoal_.reset();
            lastSeenAt_.reset();
        }
    }
    while (!path_.empty() && flatDistance(path_.front(), at) < kWaypointReached) path_.erase(path_.begin());

    // Stuck against something the grid did not show: go somewhere else for a while.
    if (now >= progressCheckAt_) {
        if (flatDistance(progressFrom_, at) < kMinProgress && !path_.empty()) {
            std::uniform_real_distribution<float> spread(-25.0f, 25.0f);
            wanderGoal_ = grid_->nearestWalkable(at + Vec3{spread(rng_), 0, spread(rng_)});
            lastSeenAt_.reset();
            path_ = grid_->path(at, *wanderGoal_);
            pathGoal_ = wanderGoal_;
        }
        progressFrom_ = at;
        progressCheckAt_ = now + kProgressCheckSeconds;
    }

    if (path_.empty()) {
        input.setAxis(controls::kVertical, 0);
        input.setControl(controls::kRun, false);
        return true;
    }
    Vec3 way = path_.front() - at;
    way.y = 0;
    const float left = turnToward(world, body, way, dt);
    const bool ahead = left < kWalkWithinDegrees;
    input.setAxis(controls::kVertical, ahead ? 1.0f : 0.0f);
    input.setControl(controls::kRun, ahead && run);
    return false;
}

}  // namespace playtest
