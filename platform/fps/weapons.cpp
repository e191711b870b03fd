// weapons.cpp: firing, reloading and the hitscan ray.
#include "platform/fps/weapons.h"

#include "platform/fps/aim_assist.h"
#include "platform/fps/mobile_input_handler.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/damageable.h"
#include "platform/fps/player_camera.h"
#include "platform/fps/player_event_handler.h"

namespace fps {

namespace {
// Scaled time is a running sum; a due moment within this counts as reached.
constexpr double kDueEpsilon = 1e-6;
}  // namespace

GunState Weapons::state(int gun) const {
    return validGunIndex(gun) ? guns_[static_cast<std::size_t>(gun)] : GunState{};
}

bool Weapons::give(int gun) {
    if (!validGunIndex(gun)) return false;
    GunState& g = guns_[static_cast<std::size_t>(gun)];
    if (!g.owned) {
        const GunSpec& stats = gunSpec(gun);
        g.owned = true;
        g.magazine = stats.magazine;
        g.reserve = std::min(stats.maxReserve, g.reserve + stats.reserve);
    }
    return select(gun);
}

bool Weapons::select(int gun) {
    if (!owns(gun)) return false;
    if (gun != current_) reloading_ = false;
    current_ = gun;
    return true;
}

bool Weapons::addAmmo(int gun, int rounds) {
    if (!validGunIndex(gun) || rounds <= 0) return false;
    GunState& g = guns_[static_cast<std::size_t>(gun)];
    g.reserve =
        static_cast<int>(std::min<long long>(gunSpec(gun).maxReserve, static_cast<long long>(g.reserve) + rounds));
    return true;
}

bool Weapons::fire() {
    if (!isActiveAndEnabled() || world().time().timeScale() == 0) return false;
    GunState& g = inHand();
    const double now = world().time().time;
    if (!g.owned || reloading_ || now + kDueEpsilon < nextShotAt_) return false;
    if (g.magazine <= 0) {
        // The hammer falls on nothing once per would-be shot, not once per frame it is held.
        ++dryFires_;
        nextShotAt_ = now + currentSpec().fireInterval;
        reload();
        return false;
    }
    const GunSpec& stats = currentSpec();
    --g.magazine;
    // Counting from the last due moment keeps the rate of a held trigger true to the gun,
    // however the frames fall; after a pause the count starts again from now.
    nextShotAt_ = std::max(now, nextShotAt_) + stats.fireInterval;
    ++shotsFired_;
    shoot(stats);
    return true;
}

bool Weapons::reload() {
    GunState& g = inHand();
    if (!isActiveAndEnabled() || !g.owned || reloading_ || g.reserve <= 0 || g.magazine >= currentSpec().magazine)
        return false;
    reloading_ = true;
    reloadDoneAt_ = world().time().time + currentSpec().reloadTime;
    return true;
}

void Weapons::onUpdate() {
    if (!reloading_ || world().time().time + kDueEpsilon < reloadDoneAt_) return;
    reloading_ = false;
    GunState& g = inHand();
    const int take = std::min(currentSpec().magazine - g.magazine, g.reserve);
    if (take <= 0) return;
    g.magazine += take;
    g.reserve -= take;
}

void Weapons::shoot(const GunSpec& stats) {
    engine::GameObject& shooter = gameObject();
    const PlayerCamera* cam = shooter.getComponentInChildren<PlayerCamera>();
    const engine::Transform& eye = cam ? cam->transform() : transform();
    const PlayerEventHandler* events = shooter.getComponent<PlayerEventHandler>();
    const float spread = stats.spread * (events && events->zoom.active() ? zoomSpreadFactor : 1.0f);
    engine::Random& random = world().random();
    float yawOff = (random.value() * 2 - 1) * spread;
    float pitchOff = (random.value() * 2 - 1) * spread;
    // Touch aim gets the assist's pull on the shot itself; a mouse never does.
    const MobileInputHandler* input = shooter.getComponent<MobileInputHandler>();
    if (input && input->aimAssist.enabled && input->aimAssist.magnetDegrees > 0 &&
        world().input().lookSource() == engine::LookSource::Touch) {
        AimAssist magnet = input->aimAssist;
        magnet.radius = magnet.magnetDegrees;
        engine::Vec2 offset;
        if (findAimTarget(world(), shooter, eye, magnet, offset)) {
            yawOff += offset.x;
            pitchOff -= offset.y;  // a positive turn about X tips the shot down
        }
    }

    Shot shot;
    shot.gun = current_;
    shot.origin = eye.position();
    shot.direction = (eye.rotation() * engine::Quat::euler(pitchOff, yawOff, 0)) * engine::Vec3{0, 0, 1};
    engine::RaycastHit hit;
    if (world().physics().raycast(shot.origin, shot.direction, stats.range, hit, engine::kAllLayers, &shooter)) {
        shot.hit = true;
        shot.point = hit.point;
        shot.normal = hit.normal;
        engine::GameObject& target = hit.collider->gameObject();
        shot.target = &target;
        if (auto* victim = target.getComponent<Damageable>()) {
            shot.damaged = true;
            lastShot_ = shot;  // before the damage: a dying target may run code that reads it
            victim->applyDamage(stats.damage, HitInfo{hit.point, shot.direction, &shooter});
            return;
        }
    }
    lastShot_ = shot;
}

}  // namespace fps
