// game_play_map.cpp: the one map all thirty missions are fought on.
//
// A walled square of 120 x 120 units around the origin (X east, Z north, Y up, ground at Y 0):
//   - the yard: the ring between the perimeter wall (inner face at 59) and the compound wall
//     (outer face at 38.5), with scattered crates and four corner sandbag bends. The player
//     starts here, on a ring 52 units out, facing the compound;
//   - the compound: a 3-unit wall with a gate in the middle of each side, and behind each gate
//     a blast wall, so nobody sees straight in or out; inside, the headquarters block in the
//     middle ringed by sandbags, four barracks and crates. The soldiers start in here.
// Everything solid is an axis-aligned BoxCollider, which is what the kits walk, see and shoot
// against.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "mission/game_play_manager.h"
#include "mission/tutorial_script.h"
#include "platform/engine/audio.h"
#include "platform/engine/palette.h"
#include "platform/engine/physics.h"
#include "platform/engine/render_model.h"
#include "platform/fps/gun_models.h"
#include "platform/fps/gun_table.h"
#include "platform/fps/pickups.h"
#include "platform/fps/surface.h"
#include "presentation/object_rotation.h"
#include "scenes/game_play_parts.h"
#include "scenes/scene_kit.h"

namespace scenes::game_play {

using engine::GameObject;
using engine::Vec3;
using kit::indexed;

namespace {

constexpr float kYardRing = 52.0f;         // half-size of the square the player starts on
constexpr float kCompoundHalf = 38.0f;     // compound wall centre line
constexpr float kGateHalf = 4.0f;          // half the width of each gate
constexpr float kBlastWallAt = 33.0f;      // blast walls behind the gates
constexpr float kBlastWallHalf = 8.0f;     // wide enough to hide the inside from every yard start
constexpr int kPlayerStarts = 30;          // one per level
constexpr Vec3 kTutorialCrate{9, 0, -44};  // the low crate of the tutorial's jump, by the level 1 start
constexpr float kTutorialCrateHeight = 0.8f;
// Consecutive levels start on different sides of the yard: level n uses ring slot
// (n - 1) * kSlotStride mod 30 (7 and 30 share no factor, so every slot is used once).
constexpr int kSlotStride = 7;

namespace colour = engine::palette::world;

// How each building material is laid: concrete blocks, sandbags, crate planks; the ground is plain.
float courseOf(engine::Color color) {
    if (color == colour::kConcrete || color == colour::kConcreteDark) return 0.5f;
    if (color == colour::kSandbag) return 0.3f;
    if (color == colour::kCrateWood) return 0.375f;
    return 0;
}

// What a shot throws off each building material: grey dust off concrete, splinters off crates,
// sand off the ground and the sandbags.
fps::SurfaceKind surfaceOf(engine::Color color) {
    if (color == colour::kConcrete || color == colour::kConcreteDark) return fps::SurfaceKind::Concrete;
    if (color == colour::kCrateWood) return fps::SurfaceKind::Wood;
    return fps::SurfaceKind::Sand;
}

// A solid block, drawn exactly as big as it is walked and shot against.
GameObject& block(engine::Scene& scene, std::string name, GameObject* parent, Vec3 centre, Vec3 size,
                  engine::Color color) {
    GameObject& o = scene.create(std::move(name), parent);
    o.transform().setPosition(centre);
    o.addComponent<engine::BoxCollider>().setSize(size);
    o.addComponent<fps::Surface>().kind = surfaceOf(color);
    auto& look = o.addComponent<engine::MeshRenderer>();
    look.size = size;
    look.material.color = color;
    look.material.course = courseOf(color);
    return o;
}

// A thin slab of look only (no collider): roofs overhanging a building, patches on the ground.
GameObject& slab(engine::Scene& scene, std::string name, GameObject& parent, Vec3 localCentre, Vec3 size,
                 engine::Color color) {
    GameObject& o = scene.create(std::move(name), &parent);
    o.transform().setLocalPosition(localCentre);
    auto& look = o.addComponent<engine::MeshRenderer>();
    look.size = size;
    look.material.color = color;
    return o;
}

// A flat roof a little wider than the walls under it, so buildings read apart from walls.
void roof(engine::Scene& scene, GameObject& building, Vec3 size) {
    slab(scene, building.name + "Roof", building, {0, size.y / 2 + 0.15f, 0}, {size.x + 0.6f, 0.3f, size.z + 0.6f},
         colour::kRoof);
}

// A point on the square ring of half-size `half`, `s` units along it, counter-clockwise from the
// middle of the south side.
Vec3 ringPoint(float s, float half) {
    const float side = 2 * half;
    s = std::fmod(s, 4 * side);
    if (s < half) return {s, 0, -half};
    s -= half;
    if (s < side) return {half, 0, -half + s};
    s -= side;
    if (s < side) return {half - s, 0, half};
    s -= side;
    if (s < side) return {-half, 0, half - s};
    s -= side;
    return {-half + s, 0, -half};
}

engine::Quat facing(Vec3 direction) { return engine::Quat::lookRotation({direction.x, 0, direction.z}); }

GameObject& point(engine::Scene& scene, std::string name, GameObject& holder, Vec3 at, engine::Quat rotation = {}) {
    GameObject& o = scene.create(std::move(name), &holder);
    o.transform().setPosition(at);
    o.transform().setRotation(rotation);
    return o;
}

void buildWalls(engine::Scene& scene, GameObject& map) {
    GameObject& walls = scene.create("walls", &map);
    const float edge = 59.5f;
    block(scene, "perimeterWallNorth", &walls, {0, 2, edge}, {120, 4, 1}, colour::kConcreteDark);
    block(scene, "perimeterWallSouth", &walls, {0, 2, -edge}, {120, 4, 1}, colour::kConcreteDark);
    block(scene, "perimeterWallEast", &walls, {edge, 2, 0}, {1, 4, 120}, colour::kConcreteDark);
    block(scene, "perimeterWallWest", &walls, {-edge, 2, 0}, {1, 4, 120}, colour::kConcreteDark);

    // Each side of the compound is two stretches with the gate between them.
    const float outer = kCompoundHalf + 0.5f;
    const float stretch = outer - kGateHalf;
    const float mid = (outer + kGateHalf) / 2;
    const std::array<std::pair<const char*, Vec3>, 4> sides{
        {{"North", {0, 0, 1}}, {"South", {0, 0, -1}}, {"East", {1, 0, 0}}, {"West", {-1, 0, 0}}}};
    for (const auto& [side, n] : sides) {
        const bool alongX = n.x == 0;  // north and south walls run along X
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 c = alongX ? Vec3{sign * mid, 1.5f, n.z * kCompoundHalf} : Vec3{n.x * kCompoundHalf, 1.5f, sign * mid};
            Vec3 size = alongX ? Vec3{stretch, 3, 1} : Vec3{1, 3, stretch};
            block(scene, std::string("compoundWall") + side + (sign < 0 ? "A" : "B"), &walls, c, size,
                  colour::kConcrete);
        }
        Vec3 c = n * kBlastWallAt + Vec3{0, 1.5f, 0};
        Vec3 size = alongX ? Vec3{2 * kBlastWallHalf, 3, 1} : Vec3{1, 3, 2 * kBlastWallHalf};
        block(scene, std::string("blastWall") + side, &walls, c, size, colour::kConcreteDark);
    }
}

void buildCompound(engine::Scene& scene, GameObject& map) {
    GameObject& buildings = scene.create("buildings", &map);
    roof(scene, block(scene, "headquarters", &buildings, {0, 3, 0}, {14, 6, 14}, colour::kConcrete), {14, 6, 14});
    std::size_t i = 0;
    for (float sx : {1.0f, -1.0f})
        for (float sz : {1.0f, -1.0f})
            roof(scene,
                 block(scene, indexed("barracks", i++), &buildings, {22 * sx, 2.25f, 22 * sz}, {10, 4.5f, 8},
                       colour::kConcrete),
                 {10, 4.5f, 8});

    // Waist-high sandbags: cover to shoot over.
    GameObject& sandbags = scene.create("sandbags", &map);
    block(scene, "sandbagsNorth", &sandbags, {0, 0.6f, 11}, {8, 1.2f, 1}, colour::kSandbag);
    block(scene, "sandbagsSouth", &sandbags, {0, 0.6f, -11}, {8, 1.2f, 1}, colour::kSandbag);
    block(scene, "sandbagsEast", &sandbags, {11, 0.6f, 0}, {1, 1.2f, 8}, colour::kSandbag);
    block(scene, "sandbagsWest", &sandbags, {-11, 0.6f, 0}, {1, 1.2f, 8}, colour::kSandbag);
    i = 0;
    for (float sx : {1.0f, -1.0f})
        for (float sz : {1.0f, -1.0f}) {
            block(scene, indexed("yardSandbagsA", i), &sandbags, {46 * sx, 0.6f, 44 * sz}, {1, 1.2f, 5},
                  colour::kSandbag);
            block(scene, indexed("yardSandbagsB", i), &sandbags, {44 * sx, 0.6f, 46 * sz}, {5, 1.2f, 1},
                  colour::kSandbag);
            ++i;
        }

    GameObject& crates = scene.create("crates", &map);
    i = 0;
    for (float sx : {1.0f, -1.0f})
        for (float sz : {1.0f, -1.0f}) {
            block(scene, indexed("crate", i++), &crates, {12 * sx, 0.75f, 28 * sz}, {1.5f, 1.5f, 1.5f},
                  colour::kCrateWood);
            block(scene, indexed("crate", i++), &crates, {28 * sx, 0.75f, 12 * sz}, {1.5f, 1.5f, 1.5f},
                  colour::kCrateWood);
            block(scene, indexed("crate", i++), &crates, {34 * sx, 1.5f, 34 * sz}, {2.5f, 3, 2.5f},
                  colour::kCrateWood);  // a stack
        }
    // Yard crates between the start points, leaving the tutorial's lane south of the compound clear.
    const float spacing = 8 * kYardRing / kPlayerStarts;
    for (int k = 1; k < kPlayerStarts; k += 2) {
        Vec3 at = ringPoint((static_cast<float>(k) + 0.5f) * spacing, kYardRing) * (46.0f / kYardRing);
        if (at.z < -30 && std::fabs(at.x) < 16) continue;
        block(scene, indexed("crate", i++), &crates, {at.x, 0.75f, at.z}, {1.5f, 1.5f, 1.5f}, colour::kCrateWood);
    }
    // The tutorial's jump: a low crate to hop onto.
    block(scene, "tutorialCrate", &crates, kTutorialCrate + Vec3{0, kTutorialCrateHeight / 2, 0},
          {1.4f, kTutorialCrateHeight, 1.4f}, colour::kCrateWood);
}

void buildPlayerStarts(engine::Scene& scene, GameObject& holder) {
    const float spacing = 8 * kYardRing / kPlayerStarts;
    for (int level = 0; level < kPlayerStarts; ++level) {
        const int slot = (level * kSlotStride) % kPlayerStarts;
        Vec3 at = ringPoint(static_cast<float>(slot) * spacing, kYardRing);
        point(scene, indexed("playerSpawnPoints", static_cast<std::size_t>(level)), holder, at, facing(-at));
    }
}

// Guards watch the way in: the inside of the nearer gate, where an intruder rounds the blast wall.
Vec3 nearestGateMouth(Vec3 from) {
    constexpr float kMouth = kBlastWallAt - 3;
    const std::array<Vec3, 4> mouths{{{0, 0, kMouth}, {0, 0, -kMouth}, {kMouth, 0, 0}, {-kMouth, 0, 0}}};
    Vec3 best = mouths[0];
    for (const Vec3& m : mouths)
        if (engine::distance(m, from) < engine::distance(best, from) - 1e-3f) best = m;
    return best;
}

void buildEnemyStarts(engine::Scene& scene, GameObject& holder) {
    // Posts inside the compound, per quarter (x sign, z sign). The order takes one post of a kind
    // in every quarter before the next kind, so even a small squad is spread over the compound.
    constexpr std::array<Vec3, 8> kPosts{{
        {9.5f, 0, 9.5f},  // corner of the headquarters
        {22, 0, 14.5f},   // barracks, side facing the headquarters
        {14, 0, 22},      // barracks, inner end
        {31, 0, 22},      // barracks, outer end
        {22, 0, 30},      // behind the barracks
        {30, 0, 8},       // by the side crates
        {8, 0, 28},       // inside the gate, beside the blast wall
        {30, 0, 31},      // compound corner
    }};
    constexpr std::array<std::pair<float, float>, 4> kQuarters{{{1, 1}, {-1, -1}, {-1, 1}, {1, -1}}};
    std::size_t n = 0;
    for (const Vec3& post : kPosts)
        for (auto [sx, sz] : kQuarters) {
            if (n == static_cast<std::size_t>(kPlayerStarts)) return;
            Vec3 at{post.x * sx, 0, post.z * sz};
            point(scene, indexed("enemySpawnPoints", n++), holder, at, facing(nearestGateMouth(at) - at));
        }
}

// Pickups and checkpoint tops glow: drawn unlit and bright, they catch the eye across the yard.
void glow(GameObject& o) {
    auto* look = o.getComponent<engine::MeshRenderer>();
    look->material.emissive = true;
    look->castsShadow = false;
}

// A pickup's volume stands on the ground, up to a walking player's waist, instead of half sunk.
void liftVolume(engine::Component& pickup) {
    pickup.gameObject().getComponent<engine::BoxCollider>()->setCenter({0, 0.5f, 0});
}

void buildPickups(engine::Scene& scene, GameObject& map, mission::GamePlayManager& gpm) {
    // Ammunition: the four yard corners and inside each gate.
    constexpr std::array<Vec3, 8> kAmmo{
        {{55, 0, 55}, {-55, 0, -55}, {-55, 0, 55}, {55, 0, -55}, {0, 0, 30}, {0, 0, -30}, {30, 0, 0}, {-30, 0, 0}}};
    // Weapons, index = gun: the four weaker guns in the yard, the two best by the headquarters.
    constexpr std::array<Vec3, 6> kGuns{
        {{42, 0, 10}, {-42, 0, -10}, {10, 0, 42}, {-10, 0, -42}, {0, 0, 13}, {0, 0, -13}}};

    GameObject& bullets = scene.create("bulletsSpawnHolder", &map);
    gpm.bulletsSpawnHolder = &bullets;
    for (std::size_t i = 0; i < kAmmo.size(); ++i) point(scene, indexed("bulletsSpawnPoints", i), bullets, kAmmo[i]);
    GameObject& guns = scene.create("gunSpawnHolder", &map);
    gpm.gunSpawnHolder = &guns;
    for (std::size_t i = 0; i < kGuns.size(); ++i) point(scene, indexed("gunSpawnPoints", i), guns, kGuns[i]);

    // Levels 1 to 5 lay bulletsPrefabs[gun - 1] at every ammunition point, so the first six are
    // one per gun; from level 6 point i gets bulletsPrefabs[i], so there is one per point too.
    const std::size_t ammoTemplates = std::max<std::size_t>(fps::kGunCount, kAmmo.size());
    for (std::size_t i = 0; i < ammoTemplates; ++i) {
        GameObject& t = scene.createTemplate(indexed("bulletsPrefabs", i));
        const int gun = static_cast<int>(i % fps::kGunCount);
        liftVolume(fps::addAmmoPickup(t, gun, fps::gunSpec(gun).magazine * 2));
        // A glowing ammunition box with a darker lid, turning slowly.
        glow(slab(scene, "ammoBox", t, {0, 0.3f, 0}, {0.6f, 0.35f, 0.4f}, colour::kPickupAmmo));
        slab(scene, "ammoLid", t, {0, 0.5f, 0}, {0.64f, 0.06f, 0.44f}, colour::kGunMetal);
        auto& spin = t.addComponent<presentation::ObjectRotation>();
        spin.speed = 60;
        spin.y = true;
        gpm.bulletsPrefabs.push_back(&t);
    }
    for (std::size_t i = 0; i < kGuns.size(); ++i) {
        GameObject& t = scene.createTemplate(indexed("gunPrefabs", i));
        liftVolume(fps::addWeaponPickup(t, static_cast<int>(i)));
        // The gun itself, twice life size, over a glowing disc.
        GameObject& disc = slab(scene, "pickupGlow", t, {0, 0.05f, 0}, {1.0f, 0.06f, 1.0f}, colour::kPickupHealth);
        disc.getComponent<engine::MeshRenderer>()->shape = engine::MeshShape::Cylinder;
        glow(disc);
        GameObject& gunLook = fps::buildGunModel(scene, "pickupGun", &t, static_cast<int>(i));
        gunLook.transform().setLocalPosition({0, 0.8f, 0});
        gunLook.transform().setLocalScale({2, 2, 2});
        auto& spin = t.addComponent<presentation::ObjectRotation>();
        spin.speed = 90;
        spin.y = true;
        gpm.gunPrefabs.push_back(&t);
    }
}

}  // namespace

void buildMap(engine::Scene& scene, mission::GamePlayManager& gpm) {
    GameObject& map = scene.create("map");
    // The ground's top face is Y 0, where every start point stands.
    GameObject& ground = block(scene, "ground", &map, {0, -0.5f, 0}, {120, 1, 120}, colour::kGroundSand);
    // Olive patches of scrub break up the sand, so movement over the ground reads.
    constexpr std::array<std::pair<Vec3, Vec3>, 6> kPatches{{{{-30, 0, -48}, {18, 0, 6}},
                                                             {{44, 0, 20}, {8, 0, 22}},
                                                             {{-46, 0, 30}, {7, 0, 16}},
                                                             {{20, 0, 50}, {24, 0, 6}},
                                                             {{0, 0, 0}, {40, 0, 40}},
                                                             {{-20, 0, -20}, {6, 0, 9}}}};
    for (std::size_t k = 0; k < kPatches.size(); ++k) {
        const auto& [at, size] = kPatches[k];
        slab(scene, indexed("groundPatch", k), ground, {at.x, 0.5f + 0.01f * static_cast<float>(k + 1), at.z},
             {size.x, 0.01f, size.z}, colour::kGroundOlive);
    }
    buildWalls(scene, map);
    buildCompound(scene, map);

    GameObject& players = scene.create("playerSpawnHolder", &map);
    buildPlayerStarts(scene, players);
    gpm.playerSpawnHolder = &players;
    GameObject& enemies = scene.create("enemySpawnHolder", &map);
    buildEnemyStarts(scene, enemies);
    gpm.enemySpawnHolder = &enemies;
    buildPickups(scene, map, gpm);
}

std::vector<GameObject*> buildCheckpoints(engine::Scene& scene) {
    // A walk from the level 1 start (0, -52, facing north), one marker per tutorial picture:
    // move ahead, look round to the left, run across to the right, jump onto the crate, then
    // three more toward the south gate for zoom, shoot and reload.
    struct Mark {
        Vec3 at;
        float volumeLift;  // the volume's centre above the marker
        Vec3 volumeSize;
    };
    constexpr Vec3 kStanding{1.6f, 2, 1.6f};
    constexpr std::array<Mark, 7> kMarks{{
        {{0, 0, -48}, 1, kStanding},
        {{-7, 0, -51}, 1, kStanding},
        {{9, 0, -49}, 1, kStanding},
        // On the tutorial crate: the volume starts above a standing player's head, so only a
        // player up on the crate reaches it.
        {{kTutorialCrate.x, kTutorialCrateHeight, kTutorialCrate.z}, 1.45f, {1.4f, 0.7f, 1.4f}},
        {{3, 0, -42}, 1, kStanding},
        {{-5, 0, -43}, 1, kStanding},
        {{0, 0, -40.5f}, 1, kStanding},
    }};
    static_assert(kMarks.size() == kTutorialSteps, "one checkpoint per tutorial picture");
    GameObject& holder = scene.create("checkpoints");
    const auto click = kit::clip("checkpoint_click", 0.3f);
    std::vector<GameObject*> volumes;
    for (std::size_t i = 0; i < kMarks.size(); ++i) {
        const Mark& m = kMarks[i];
        GameObject& marker = scene.create(indexed("checkpoint", i), &holder);
        marker.transform().setPosition(m.at);
        GameObject& post =
            slab(scene, indexed("checkpointPost", i), marker, {0, 0.8f, 0}, {0.12f, 1.6f, 0.12f}, colour::kMarkerPost);
        post.getComponent<engine::MeshRenderer>()->shape = engine::MeshShape::Cylinder;
        GameObject& top = slab(scene, indexed("checkpointLight", i), marker, {0, 1.75f, 0}, {0.35f, 0.35f, 0.35f},
                               colour::kMarkerGlow);
        top.getComponent<engine::MeshRenderer>()->shape = engine::MeshShape::Sphere;
        glow(top);
        GameObject& volume = scene.create(indexed("colliderObjectsFalse", i), &marker);
        volume.transform().setLocalPosition({0, m.volumeLift, 0});
        auto& box = volume.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.setSize(m.volumeSize);
        // Off until the tutorial shows its picture, so nothing reacts on the other levels.
        box.setEnabled(false);
        volume.addComponent<engine::AudioSource>();
        volume.addComponent<mission::MakeParentOff>().click = click;
        volumes.push_back(&volume);
    }
    return volumes;
}

}  // namespace scenes::game_play
