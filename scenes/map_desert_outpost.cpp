// map_desert_outpost.cpp: levels 21 to 30: a desert outpost at noon.
//
// Open sand inside a ring of berms, 120 x 120 units (X east, Z north):
//   - the outpost: a mud-brick wall, wider than deep, with a gate in its east and west sides and
//     a narrow postern in the north and south, each with a barrier of filled baskets or the
//     command post behind it; a watchtower at every corner; inside, the command
//     post, a water tank on the north side, a generator container, fuel drums and a sandbag
//     bunker. The soldiers hold it;
//   - outside: a container yard to the north, stacked two high in places, a wrecked truck and
//     rocks to the south, a few drums and crates along the berm. The player starts out here,
//     52 units out, facing the outpost.
// The sun stands high and white: short shadows, bright sand, a pale sky.
#include <array>
#include <cmath>
#include <string>

#include "platform/engine/render_model.h"
#include "scenes/map_kit.h"
#include "scenes/scene_kit.h"

namespace scenes::game_play {

using engine::GameObject;
using engine::Vec3;
using kit::indexed;

namespace {

using engine::palette::rgb;
using fps::SurfaceKind;
using Post = MapPoints::Post;
using engine::Pattern;

constexpr Material kSand{rgb(196, 164, 118), 0, SurfaceKind::Sand};
constexpr Material kBerm{rgb(196, 166, 120), 0.6f, SurfaceKind::Sand, Pattern::Sand};
constexpr Material kMudBrick{rgb(184, 142, 100), 0.4f, SurfaceKind::Concrete};
constexpr Material kMudBrickDark{rgb(160, 120, 84), 0.4f, SurfaceKind::Concrete};
constexpr Material kBasket{rgb(170, 156, 118), 1.0f, SurfaceKind::Sand};  // filled barrier baskets
constexpr Material kSandbag{rgb(188, 166, 118), 0.3f, SurfaceKind::Sand};
constexpr Material kConcrete{rgb(196, 192, 182), 0.5f, SurfaceKind::Concrete};
constexpr Material kRock{rgb(168, 122, 88), 0, SurfaceKind::Concrete};
constexpr Material kPlank{rgb(150, 112, 70), 0.375f, SurfaceKind::Wood};
constexpr Material kTankMetal{rgb(188, 194, 196), 0, SurfaceKind::Metal};
constexpr Material kDrum{rgb(70, 92, 120), 0, SurfaceKind::Metal};
constexpr Material kWreck{rgb(96, 84, 72), 0, SurfaceKind::Metal};
// Shipping containers in four faded liveries, streaked steel: laid in courses, their sides would
// read as brickwork.
constexpr std::array<Material, 4> kContainers{{
    {rgb(156, 74, 54), 0, SurfaceKind::Metal},   // rust red
    {rgb(72, 104, 132), 0, SurfaceKind::Metal},  // faded blue
    {rgb(106, 114, 72), 0, SurfaceKind::Metal},  // olive
    {rgb(196, 154, 78), 0, SurfaceKind::Metal},  // sand yellow
}};
constexpr Material kTowerRoof{rgb(120, 100, 78), 0, SurfaceKind::Wood};
constexpr Material kDoor{rgb(70, 64, 58), 0, SurfaceKind::Metal};
constexpr engine::Color kCanvas = rgb(150, 136, 98);
constexpr Material kScrub{rgb(150, 146, 96), 0, SurfaceKind::Sand, Pattern::Grass};

constexpr float kWallHalfX = 32.0f;  // the outpost wall's centre lines
constexpr float kWallHalfZ = 26.0f;
constexpr float kGateHalf = 4.0f;
constexpr float kBarrierAt = 27.0f;  // the baskets behind each gate
constexpr float kPosternHalf = 1.75f;
constexpr float kSouthPostern = 11.0f;  // the south postern's middle, along X
constexpr float kStartRing = 52.0f;
constexpr Vec3 kContainer{6, 2.6f, 2.5f};  // lying along X

// A stretch of the outpost wall, `size` long along X or Z, with a darker cap along its top and
// buttresses on its outer face (`outward`, a unit X or Z) every few metres, so a long wall in the
// flat noon light keeps a rhythm of light and shade.
void outpostWall(engine::Scene& scene, GameObject& walls, const std::string& name, Vec3 centre, Vec3 size,
                 Vec3 outward) {
    GameObject& wall = block(scene, name, &walls, centre, size, kMudBrick);
    slab(scene, name + "Cap", wall, {0, size.y / 2 + 0.1f, 0}, {size.x + 0.2f, 0.2f, size.z + 0.2f}, kMudBrickDark);
    const bool alongX = outward.x == 0;
    const float length = alongX ? size.x : size.z;
    const int count = static_cast<int>(length / 7.0f);
    const float thickness = alongX ? size.z : size.x;
    for (int k = 0; k < count; ++k) {
        const float along = (static_cast<float>(k) + 0.5f) * (length / static_cast<float>(count)) - length / 2;
        const Vec3 at = centre + outward * (thickness / 2 + 0.35f) + (alongX ? Vec3{along, 0, 0} : Vec3{0, 0, along}) -
                        Vec3{0, 0.2f, 0};
        block(scene, name + "Buttress" + std::to_string(k), &walls, at,
              alongX ? Vec3{1.0f, size.y - 0.4f, 0.7f} : Vec3{0.7f, size.y - 0.4f, 1.0f}, kMudBrickDark);
    }
}

void buildBermsAndWall(engine::Scene& scene, GameObject& map) {
    GameObject& walls = scene.create("walls", &map);
    const float edge = 59.5f;
    block(scene, "bermNorth", &walls, {0, 1.5f, edge}, {120, 3, 1}, kBerm);
    block(scene, "bermSouth", &walls, {0, 1.5f, -edge}, {120, 3, 1}, kBerm);
    block(scene, "bermEast", &walls, {edge, 1.5f, 0}, {1, 3, 120}, kBerm);
    block(scene, "bermWest", &walls, {-edge, 1.5f, 0}, {1, 3, 120}, kBerm);

    const float h = 3.5f;
    // North and south: a narrow postern each, the north one behind the command post, the south
    // one off the middle behind its own baskets, so no side is a long way round.
    auto wallBetween = [&](const std::string& name, float z, float fromX, float toX) {
        outpostWall(scene, walls, name, {(fromX + toX) / 2, h / 2, z}, {toX - fromX, h, 1.2f},
                    {0, 0, z > 0 ? 1.0f : -1.0f});
    };
    const float end = kWallHalfX + 0.6f;
    wallBetween("outpostWallNorthA", kWallHalfZ, -end, -kPosternHalf);
    wallBetween("outpostWallNorthB", kWallHalfZ, kPosternHalf, end);
    wallBetween("outpostWallSouthA", -kWallHalfZ, -end, kSouthPostern - kPosternHalf);
    wallBetween("outpostWallSouthB", -kWallHalfZ, kSouthPostern + kPosternHalf, end);
    block(scene, "posternBarrier", &walls, {kSouthPostern, 1.25f, -kWallHalfZ + 4.5f}, {12, 2.5f, 1.5f}, kBasket);
    // East and west: two stretches each with the gate between.
    const float stretch = kWallHalfZ - 0.6f - kGateHalf;
    const float mid = kGateHalf + stretch / 2;
    for (float sx : {1.0f, -1.0f}) {
        const std::string side = sx > 0 ? "East" : "West";
        for (float sz : {1.0f, -1.0f})
            outpostWall(scene, walls, "outpostWall" + side + (sz > 0 ? "A" : "B"), {sx * kWallHalfX, h / 2, sz * mid},
                        {1.2f, h, stretch}, {sx, 0, 0});
        block(scene, "gateBarrier" + side, &walls, {sx * kBarrierAt, 1.25f, 0}, {1.5f, 2.5f, 14}, kBasket);
    }
    // A watchtower at each corner: a brick base the height of two storeys under a shade roof.
    std::size_t n = 0;
    for (float sx : {1.0f, -1.0f})
        for (float sz : {1.0f, -1.0f}) {
            GameObject& tower = block(scene, indexed("watchtower", n++), &walls,
                                      {sx * (kWallHalfX - 1), 3.5f, sz * (kWallHalfZ - 1)}, {4, 7, 4}, kMudBrickDark);
            slab(scene, tower.name + "Roof", tower, {0, 3.9f, 0}, {5, 0.25f, 5}, kTowerRoof);
            slab(scene, tower.name + "Parapet", tower, {0, 3.55f, 0}, {4.3f, 0.4f, 4.3f}, kMudBrick);
        }
}

void buildInside(engine::Scene& scene, GameObject& map) {
    GameObject& inside = scene.create("outpost", &map);
    GameObject& command = block(scene, "commandPost", &inside, {0, 2.5f, 8}, {16, 5, 10}, kConcrete);
    roof(scene, command, {16, 5, 10}, kTowerRoof);
    slab(scene, "commandPostDoor", command, {0, -1.4f, -5.03f}, {2, 2.2f, 0.06f}, kDoor);
    roundBlock(scene, "waterTank", &inside, {-18, 2.5f, 18}, {4.5f, 5, 4.5f}, kTankMetal);
    block(scene, "generator", &inside, {18, 1.3f, 18}, kContainer, kContainers[1]);
    for (std::size_t i = 0; i < 2; ++i) {
        const float s = i == 0 ? 1.0f : -1.0f;
        block(scene, indexed("yardContainer", i), &inside, {s * 16, 1.3f, -16}, kContainer, kContainers[i * 2]);
    }
    // The bunker: sandbags to shoot over, south of the command post.
    block(scene, "bunkerSouth", &inside, {0, 0.6f, -10}, {8, 1.2f, 1}, kSandbag);
    block(scene, "bunkerEast", &inside, {4.5f, 0.6f, -7.5f}, {1, 1.2f, 4}, kSandbag);
    block(scene, "bunkerWest", &inside, {-4.5f, 0.6f, -7.5f}, {1, 1.2f, 4}, kSandbag);
    std::size_t d = 0;
    for (Vec3 at : {Vec3{22, 0, 14}, Vec3{22.9f, 0, 14.6f}, Vec3{-13, 0, -20}, Vec3{24, 0, -21}, Vec3{-24, 0, 12}})
        roundBlock(scene, indexed("fuelDrum", d++), &inside, at + Vec3{0, 0.45f, 0}, {0.7f, 0.9f, 0.7f}, kDrum);
    std::size_t c = 0;
    for (Vec3 at : {Vec3{10, 0, -2}, Vec3{-10, 0, -2}, Vec3{-22, 0, -8}, Vec3{22, 0, 8}})
        block(scene, indexed("crate", c++), &inside, at + Vec3{0, 0.7f, 0}, {1.4f, 1.4f, 1.4f}, kPlank);
    // A canvas shade on poles over the yard east of the command post.
    GameObject& pole = roundBlock(scene, "shadePole", &inside, {12, 1.4f, 6}, {0.2f, 2.8f, 0.2f}, kPlank);
    slab(scene, "shadeCanvas", pole, {0, 1.45f, 0}, {5, 0.08f, 4}, kCanvas);
}

void buildOutside(engine::Scene& scene, GameObject& map, GameObject& ground) {
    GameObject& yard = scene.create("containerYard", &map);
    // The container yard north of the outpost: rows with lanes between, some stacked two high.
    struct Box {
        Vec3 at;
        bool stacked;
    };
    constexpr std::array<Box, 8> kYard{{
        {{-30, 0, 36}, true},
        {{-22, 0, 36}, false},
        {{-30, 0, 43}, false},
        {{-12, 0, 44}, true},
        {{8, 0, 37}, false},
        {{16, 0, 44}, true},
        {{30, 0, 36}, false},
        {{30, 0, 43}, true},
    }};
    std::size_t n = 0;
    for (const Box& b : kYard) {
        const Material& livery = kContainers[n % kContainers.size()];
        block(scene, indexed("container", n), &yard, b.at + Vec3{0, kContainer.y / 2, 0}, kContainer, livery);
        ++n;
        if (b.stacked) {
            block(scene, indexed("container", n), &yard, b.at + Vec3{0.3f, kContainer.y * 1.5f, 0}, kContainer,
                  kContainers[(n + 1) % kContainers.size()]);
            ++n;
        }
    }
    GameObject& south = scene.create("southSand", &map);
    // A wrecked truck: its cab and bed, burned out, across the south approach.
    block(scene, "truckCab", &south, {-14, 1.2f, -38}, {2.4f, 2.4f, 2.6f}, kWreck);
    block(scene, "truckBed", &south, {-18.5f, 0.8f, -38}, {6, 1.6f, 2.6f}, kWreck);
    constexpr std::array<std::pair<Vec3, Vec3>, 7> kRocks{{
        {{20, 0, -40}, {4, 2.2f, 3}},
        {{23, 0, -37}, {2, 1.2f, 2}},
        {{-40, 0, -20}, {3, 1.6f, 5}},
        {{42, 0, 12}, {3, 1.4f, 3}},
        {{-44, 0, 14}, {2.5f, 1.2f, 2.5f}},
        {{6, 0, -46}, {3, 1.3f, 2}},
        {{40, 0, -30}, {2.5f, 1.8f, 3.5f}},
    }};
    std::size_t r = 0;
    for (const auto& [at, size] : kRocks)
        block(scene, indexed("rock", r++), &south, at + Vec3{0, size.y / 2, 0}, size, kRock);
    std::size_t s = 0;
    for (Vec3 at : {Vec3{-38, 0, -42}, Vec3{38, 0, -8}, Vec3{-36, 0, 2}})
        block(scene, indexed("sandbagPit", s++), &south, at + Vec3{0, 0.6f, 0}, {4, 1.2f, 1}, kSandbag);
    // Scrub on the sand, so movement over the open ground reads.
    constexpr std::array<std::pair<Vec3, Vec3>, 5> kPatches{{{{-40, 0, -48}, {14, 0, 5}},
                                                             {{46, 0, 24}, {6, 0, 18}},
                                                             {{-48, 0, 30}, {6, 0, 12}},
                                                             {{18, 0, -50}, {20, 0, 5}},
                                                             {{0, 0, 0}, {30, 0, 20}}}};
    for (std::size_t k = 0; k < kPatches.size(); ++k) {
        const auto& [at, size] = kPatches[k];
        slab(scene, indexed("groundPatch", k), ground, {at.x, 0.5f + 0.01f * static_cast<float>(k + 1), at.z},
             {size.x, 0.01f, size.z}, kScrub);
    }
}

// The inside of the nearer gate, where an intruder rounds the baskets.
Vec3 nearestGateMouth(Vec3 from) { return {from.x < 0 ? -kBarrierAt + 3 : kBarrierAt - 3, 0, from.z * 0.3f}; }

MapPoints points() {
    MapPoints p;
    // Ten starts round the outpost, every one looking at it; levels 21 to 30 use slots 20 to 29.
    constexpr std::array<Vec3, 10> kStarts{{
        {0, 0, -kStartRing},
        {kStartRing, 0, 20},
        {-30, 0, kStartRing},
        {40, 0, -kStartRing},
        {6, 0, kStartRing},
        {kStartRing, 0, -36},
        {-kStartRing, 0, -24},
        {-kStartRing, 0, 36},
        {46, 0, kStartRing},
        {-40, 0, -kStartRing},
    }};
    for (std::size_t level = 0; level < 30; ++level) {
        const Vec3 at = kStarts[level % kStarts.size()];
        p.playerStarts.push_back({at, {0, 0, 0}});
    }
    // Posts inside the wall, by quarter, one of each kind in turn.
    constexpr std::array<Vec3, 6> kKinds{{
        {10, 0, 14},   // beside the command post
        {22, 0, -12},  // by the yard containers
        {10, 0, -9},   // by the bunker, and north of it by the command post
        {24, 0, 20},   // by the generator
        {20, 0, -22},  // along the south wall
        {26, 0, 8},    // behind the gate's baskets
    }};
    // The beat from each kind of post, in its quarter: between the buildings and along the wall.
    constexpr std::array<Vec3, 6> kBeats{{
        {10, 0, 19},   // round the command post's corner
        {14, 0, -11},  // along the containers
        {10, 0, -4},   // beside the bunker
        {28, 0, 18},   // toward the watchtower
        {26, 0, -22},  // along the south wall
        {22, 0, 3},    // from the baskets toward the middle
    }};
    constexpr std::array<std::pair<float, float>, 4> kQuarters{{{1, 1}, {-1, -1}, {-1, 1}, {1, -1}}};
    for (std::size_t k = 0; k < kKinds.size(); ++k)
        for (auto [sx, sz] : kQuarters) {
            const Vec3 at{kKinds[k].x * sx, 0, kKinds[k].z * sz};
            p.enemyPosts.push_back({at, nearestGateMouth(at)});
            p.routes.push_back({{kBeats[k].x * sx, 0, kBeats[k].z * sz}});
        }
    // Ammunition at the sand's corners and inside the gates; the weaker guns outside, the two
    // best by the command post.
    p.ammo = {{55, 0, 55}, {-55, 0, -55}, {-55, 0, 55}, {55, 0, -55}, {0, 0, -14}, {0, 0, 16}, {22, 0, 0}, {-22, 0, 0}};
    p.guns = {{44, 0, -4}, {-44, 0, 4}, {12, 0, -36}, {-2, 0, 34}, {-9, 0, 1}, {9, 0, 1}};
    return p;
}

}  // namespace

MapLight buildDesertOutpost(engine::Scene& scene, GameObject& map, mission::GamePlayManager* gpm) {
    GameObject& ground = block(scene, "ground", &map, {0, -0.5f, 0}, {120, 1, 120}, kSand);
    buildBermsAndWall(scene, map);
    buildInside(scene, map);
    buildOutside(scene, map, ground);
    placePoints(scene, map, gpm, points());
    // Noon: a white sun nearly overhead, bright sky light off the sand, a pale washed-out sky and
    // a haze that only takes the farthest berm.
    return {{0.3f, -0.9f, 0.3f}, rgb(244, 240, 226), rgb(150, 150, 150), rgb(200, 216, 228), 55, 220};
}

}  // namespace scenes::game_play
