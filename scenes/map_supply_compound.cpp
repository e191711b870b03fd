// map_supply_compound.cpp: levels 1 to 10, and level 1's tutorial: the old supply compound.
//
// A walled square of 120 x 120 units around the origin (X east, Z north, Y up, ground at Y 0):
//   - the yard: the ring between the perimeter wall (inner face at 59) and the compound wall
//     (outer face at 38.5), with scattered crates and four corner sandbag bends. The player
//     starts here, on a ring 52 units out, facing the compound;
//   - the compound: a 3-unit wall with a gate in the middle of each side, and behind each gate
//     a blast wall, so nobody sees straight in or out; inside, the headquarters block in the
//     middle ringed by sandbags, four barracks and crates. The soldiers start in here.
#include <array>
#include <cmath>
#include <string>

#include "scenes/map_kit.h"
#include "scenes/scene_kit.h"

namespace scenes::game_play {

using engine::GameObject;
using engine::Vec3;
using kit::indexed;

namespace {

constexpr float kYardRing = 52.0f;      // half-size of the square the player starts on
constexpr float kCompoundHalf = 38.0f;  // compound wall centre line
constexpr float kGateHalf = 4.0f;       // half the width of each gate
constexpr float kBlastWallAt = 33.0f;   // blast walls behind the gates
constexpr float kBlastWallHalf = 8.0f;  // wide enough to hide the inside from every yard start
constexpr int kPlayerStarts = 30;       // one per level
// Consecutive levels start on different sides of the yard: level n uses ring slot
// (n - 1) * kSlotStride mod 30 (7 and 30 share no factor, so every slot is used once).
constexpr int kSlotStride = 7;

namespace colour = engine::palette::world;

// Concrete laid in half-metre blocks, sandbags in courses, crates in planks; the ground is sand
// with patches of scrub, the roofs poured concrete.
constexpr Material kConcrete{colour::kConcrete, 0.5f, fps::SurfaceKind::Concrete};
constexpr Material kConcreteDark{colour::kConcreteDark, 0.5f, fps::SurfaceKind::Concrete};
constexpr Material kSandbag{colour::kSandbag, 0.3f, fps::SurfaceKind::Sand};
constexpr Material kCrate{colour::kCrateWood, 0.375f, fps::SurfaceKind::Wood};
constexpr Material kGround{colour::kGroundSand, 0, fps::SurfaceKind::Sand};
constexpr Material kScrub{colour::kGroundOlive, 0, fps::SurfaceKind::Sand, engine::Pattern::Grass};
constexpr Material kRoof{colour::kRoof, 0, fps::SurfaceKind::Concrete};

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

void buildWalls(engine::Scene& scene, GameObject& map) {
    GameObject& walls = scene.create("walls", &map);
    const float edge = 59.5f;
    block(scene, "perimeterWallNorth", &walls, {0, 2, edge}, {120, 4, 1}, kConcreteDark);
    block(scene, "perimeterWallSouth", &walls, {0, 2, -edge}, {120, 4, 1}, kConcreteDark);
    block(scene, "perimeterWallEast", &walls, {edge, 2, 0}, {1, 4, 120}, kConcreteDark);
    block(scene, "perimeterWallWest", &walls, {-edge, 2, 0}, {1, 4, 120}, kConcreteDark);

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
            block(scene, std::string("compoundWall") + side + (sign < 0 ? "A" : "B"), &walls, c, size, kConcrete);
        }
        Vec3 c = n * kBlastWallAt + Vec3{0, 1.5f, 0};
        Vec3 size = alongX ? Vec3{2 * kBlastWallHalf, 3, 1} : Vec3{1, 3, 2 * kBlastWallHalf};
        block(scene, std::string("blastWall") + side, &walls, c, size, kConcreteDark);
    }
}

void buildCompound(engine::Scene& scene, GameObject& map) {
    GameObject& buildings = scene.create("buildings", &map);
    roof(scene, block(scene, "headquarters", &buildings, {0, 3, 0}, {14, 6, 14}, kConcrete), {14, 6, 14}, kRoof);
    std::size_t i = 0;
    for (float sx : {1.0f, -1.0f})
        for (float sz : {1.0f, -1.0f})
            roof(
                scene,
                block(scene, indexed("barracks", i++), &buildings, {22 * sx, 2.25f, 22 * sz}, {10, 4.5f, 8}, kConcrete),
                {10, 4.5f, 8}, kRoof);

    // Waist-high sandbags: cover to shoot over.
    GameObject& sandbags = scene.create("sandbags", &map);
    block(scene, "sandbagsNorth", &sandbags, {0, 0.6f, 11}, {8, 1.2f, 1}, kSandbag);
    block(scene, "sandbagsSouth", &sandbags, {0, 0.6f, -11}, {8, 1.2f, 1}, kSandbag);
    block(scene, "sandbagsEast", &sandbags, {11, 0.6f, 0}, {1, 1.2f, 8}, kSandbag);
    block(scene, "sandbagsWest", &sandbags, {-11, 0.6f, 0}, {1, 1.2f, 8}, kSandbag);
    i = 0;
    for (float sx : {1.0f, -1.0f})
        for (float sz : {1.0f, -1.0f}) {
            block(scene, indexed("yardSandbagsA", i), &sandbags, {46 * sx, 0.6f, 44 * sz}, {1, 1.2f, 5}, kSandbag);
            block(scene, indexed("yardSandbagsB", i), &sandbags, {44 * sx, 0.6f, 46 * sz}, {5, 1.2f, 1}, kSandbag);
            ++i;
        }

    GameObject& crates = scene.create("crates", &map);
    i = 0;
    for (float sx : {1.0f, -1.0f})
        for (float sz : {1.0f, -1.0f}) {
            block(scene, indexed("crate", i++), &crates, {12 * sx, 0.75f, 28 * sz}, {1.5f, 1.5f, 1.5f}, kCrate);
            block(scene, indexed("crate", i++), &crates, {28 * sx, 0.75f, 12 * sz}, {1.5f, 1.5f, 1.5f}, kCrate);
            block(scene, indexed("crate", i++), &crates, {34 * sx, 1.5f, 34 * sz}, {2.5f, 3, 2.5f},
                  kCrate);  // a stack
        }
    // Yard crates between the start points, leaving the tutorial's lane south of the compound clear.
    const float spacing = 8 * kYardRing / kPlayerStarts;
    for (int k = 1; k < kPlayerStarts; k += 2) {
        Vec3 at = ringPoint((static_cast<float>(k) + 0.5f) * spacing, kYardRing) * (46.0f / kYardRing);
        if (at.z < -30 && std::fabs(at.x) < 16) continue;
        block(scene, indexed("crate", i++), &crates, {at.x, 0.75f, at.z}, {1.5f, 1.5f, 1.5f}, kCrate);
    }
    // The tutorial's jump: a low crate to hop onto.
    block(scene, "tutorialCrate", &crates, kTutorialCrate + Vec3{0, kTutorialCrateHeight / 2, 0},
          {1.4f, kTutorialCrateHeight, 1.4f}, kCrate);
}

void addPlayerStarts(MapPoints& points) {
    const float spacing = 8 * kYardRing / kPlayerStarts;
    for (int level = 0; level < kPlayerStarts; ++level) {
        const int slot = (level * kSlotStride) % kPlayerStarts;
        Vec3 at = ringPoint(static_cast<float>(slot) * spacing, kYardRing);
        points.playerStarts.push_back({at, {0, 0, 0}});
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

void addEnemyPosts(MapPoints& points) {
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
    // The beat walked from each kind of post, in the same quarter: along the walls and between
    // the buildings, each on a line of its own so two soldiers never meet head on.
    constexpr std::size_t kBeatPoints = 2;
    constexpr std::array<std::array<Vec3, kBeatPoints>, 8> kBeats{{
        {{{9.5f, 0, 14}, {14, 0, 9.5f}}},    // round the headquarters' corner
        {{{30.5f, 0, 15}, {17, 0, 15}}},     // along the barracks' side
        {{{14.5f, 0, 29}, {14.5f, 0, 15}}},  // past the barracks' inner end
        {{{31, 0, 27}, {31, 0, 16}}},        // past the barracks' outer end
        {{{28, 0, 30}, {17, 0, 30}}},        // behind the barracks
        {{{30, 0, 2}, {30, 0, 13}}},         // behind the side gate's blast wall
        {{{8, 0, 18}, {3, 0, 28}}},          // from the gate toward the headquarters
        {{{35.5f, 0, 27}, {27, 0, 33}}},     // the compound's corner
    }};
    constexpr std::array<std::pair<float, float>, 4> kQuarters{{{1, 1}, {-1, -1}, {-1, 1}, {1, -1}}};
    for (std::size_t kind = 0; kind < kPosts.size(); ++kind)
        for (auto [sx, sz] : kQuarters) {
            if (points.enemyPosts.size() == static_cast<std::size_t>(kPlayerStarts)) return;
            const Vec3& post = kPosts[kind];
            Vec3 at{post.x * sx, 0, post.z * sz};
            points.enemyPosts.push_back({at, nearestGateMouth(at)});
            std::vector<Vec3>& beat = points.routes.emplace_back();
            for (const Vec3& p : kBeats[kind]) beat.push_back({p.x * sx, 0, p.z * sz});
        }
}

}  // namespace

MapLight buildSupplyCompound(engine::Scene& scene, GameObject& map, mission::GamePlayManager* gpm) {
    // The ground's top face is Y 0, where every start point stands.
    GameObject& ground = block(scene, "ground", &map, {0, -0.5f, 0}, {120, 1, 120}, kGround);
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
             {size.x, 0.01f, size.z}, kScrub);
    }
    buildWalls(scene, map);
    buildCompound(scene, map);

    MapPoints points;
    addPlayerStarts(points);
    addEnemyPosts(points);
    // Ammunition: the four yard corners and inside each gate.
    points.ammo = {{55, 0, 55}, {-55, 0, -55}, {-55, 0, 55}, {55, 0, -55},
                   {0, 0, 30},  {0, 0, -30},   {30, 0, 0},   {-30, 0, 0}};
    // Weapons, index = gun: the four weaker guns in the yard, the two best by the headquarters.
    points.guns = {{42, 0, 10}, {-42, 0, -10}, {10, 0, 42}, {-10, 0, -42}, {0, 0, 13}, {0, 0, -13}};
    placePoints(scene, map, gpm, points);

    // A late-afternoon sun from the south-west, low enough that walls shade one face; a sky
    // light that keeps the shaded faces readable, and a haze that swallows the far perimeter
    // softly rather than cutting it off.
    return {{0.45f, -0.7f, 0.4f}, colour::kSunlight, colour::kSkyLight, colour::kSky, 40, 190};
}

}  // namespace scenes::game_play
