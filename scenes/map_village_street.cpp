// map_village_street.cpp: levels 11 to 20: a village street at dusk.
//
// A walled square of 120 x 120 units like the compound's, built as a village (X east, Z north):
//   - the street runs north to south through the middle, 14 units wide, lined on both sides by
//     rows of two-storey houses with narrow alleys between them; halfway along it opens into the
//     square, with a fountain and two market stalls;
//   - behind each row a back lane of carts, woodpiles and barrels, and an outer row of houses;
//     between the outer rows, a chapel on the west side and a walled garden on the east;
//   - the player starts on the lane inside the village wall, 52 units out; the soldiers hold
//     the square, the alleys, the lanes' middle and the courtyards.
// The sun is down to the west: long warm light along the east-west alleys, a mauve sky, and
// windows lit against the falling dark.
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

constexpr Material kEarth{rgb(118, 102, 84), 0, SurfaceKind::Sand};
constexpr Material kVillageWall{rgb(132, 122, 108), 0.45f, SurfaceKind::Concrete};
constexpr Material kStone{rgb(150, 140, 124), 0.35f, SurfaceKind::Concrete};
constexpr Material kTimber{rgb(112, 78, 50), 0.3f, SurfaceKind::Wood};
constexpr Material kStraw{rgb(198, 168, 96), 0.25f, SurfaceKind::Sand, Pattern::Grass};
constexpr std::array<Material, 4> kPlaster{{
    {rgb(204, 168, 116), 0, SurfaceKind::Concrete, Pattern::Plaster},  // ochre
    {rgb(196, 146, 128), 0, SurfaceKind::Concrete, Pattern::Plaster},  // rose
    {rgb(220, 214, 198), 0, SurfaceKind::Concrete, Pattern::Plaster},  // whitewash
    {rgb(170, 150, 120), 0, SurfaceKind::Concrete, Pattern::Plaster},  // dun
}};
constexpr Material kRoofTile{rgb(124, 60, 46), 0, SurfaceKind::Concrete};
constexpr Material kCobbles{rgb(96, 90, 86), 0, SurfaceKind::Concrete};
constexpr engine::Color kWindowLit = rgb(255, 196, 112);
constexpr Material kShutter{rgb(70, 88, 84), 0, SurfaceKind::Wood};
constexpr engine::Color kAwning = rgb(150, 54, 46);
constexpr engine::Color kLampGlow = rgb(255, 210, 130);

constexpr float kStreetHalf = 7.0f;   // the street's edge, where the inner rows' fronts stand
constexpr float kInnerDepth = 10.0f;  // inner houses, across the street's line
constexpr float kOuterAt = 37.0f;     // the outer rows' centre line
constexpr float kOuterWidth = 12.0f;
constexpr float kStartRing = 52.0f;                                    // the lane inside the village wall
constexpr std::array<float, 6> kInnerRows{-44, -30, -16, 16, 30, 44};  // house centres along Z
constexpr std::array<float, 4> kOuterRows{-42, -22, 22, 42};

// A house: plastered walls with a tiled roof, a door and lit windows on its street face
// (`front`: +1 east, -1 west, along X) and a row of windows on each gable end.
void house(engine::Scene& scene, GameObject& parent, const std::string& name, Vec3 footprintCentre, Vec3 size,
           const Material& plaster, float front) {
    GameObject& h = block(scene, name, &parent, footprintCentre + Vec3{0, size.y / 2, 0}, size, plaster);
    roof(scene, h, size, kRoofTile);
    const float face = front * (size.x / 2 + 0.03f);
    slab(scene, name + "Door", h, {face, -size.y / 2 + 1.1f, 0}, {0.06f, 2.2f, 1.3f}, kTimber);
    const int windows = size.z > 11 ? 3 : 2;
    for (int storey = 0; storey < (size.y > 5.5f ? 2 : 1); ++storey) {
        const float y = -size.y / 2 + 1.7f + 2.8f * static_cast<float>(storey);
        for (int w = 0; w < windows; ++w) {
            if (storey == 0 && w == windows / 2) continue;  // the door's place
            const float z = (static_cast<float>(w) - (windows - 1) / 2.0f) * (size.z / windows);
            GameObject& pane = slab(scene, name + "Window" + std::to_string(storey * windows + w), h, {face, y, z},
                                    {0.06f, 1.1f, 0.9f}, kWindowLit);
            // Some lit, some shuttered: a street where everyone is home looks staged.
            if ((storey + w + static_cast<int>(size.z)) % 3 == 0) {
                auto& look = pane.getComponent<engine::MeshRenderer>()->material;
                look.color = kShutter.color;
                look.pattern = kShutter.pattern;
            } else
                glow(pane);
        }
    }
}

void buildWalls(engine::Scene& scene, GameObject& map) {
    GameObject& walls = scene.create("walls", &map);
    const float edge = 59.5f;
    block(scene, "villageWallNorth", &walls, {0, 2, edge}, {120, 4, 1}, kVillageWall);
    block(scene, "villageWallSouth", &walls, {0, 2, -edge}, {120, 4, 1}, kVillageWall);
    block(scene, "villageWallEast", &walls, {edge, 2, 0}, {1, 4, 120}, kVillageWall);
    block(scene, "villageWallWest", &walls, {-edge, 2, 0}, {1, 4, 120}, kVillageWall);
}

void buildHouses(engine::Scene& scene, GameObject& map) {
    GameObject& houses = scene.create("houses", &map);
    constexpr std::array<float, 6> kHeights{6.5f, 7.5f, 5.5f, 6.0f, 7.0f, 5.0f};
    std::size_t n = 0;
    for (float side : {1.0f, -1.0f})
        for (std::size_t k = 0; k < kInnerRows.size(); ++k) {
            const float h = kHeights[(k + (side > 0 ? 0 : 3)) % kHeights.size()];
            house(scene, houses, indexed("house", n), {side * (kStreetHalf + 0.5f + kInnerDepth / 2), 0, kInnerRows[k]},
                  {kInnerDepth, h, 10}, kPlaster[n % kPlaster.size()], -side);
            ++n;
        }
    for (float side : {1.0f, -1.0f})
        for (std::size_t k = 0; k < kOuterRows.size(); ++k) {
            house(scene, houses, indexed("house", n), {side * kOuterAt, 0, kOuterRows[k]},
                  {kOuterWidth, k % 2 ? 5.5f : 6.5f, 12}, kPlaster[(n + 1) % kPlaster.size()], -side);
            ++n;
        }
    // The chapel, whitewashed and taller than the houses, with its bell tower on the lane side.
    GameObject& chapel = block(scene, "chapel", &houses, {-kOuterAt, 4.5f, 0}, {12, 9, 16}, kPlaster[2]);
    roof(scene, chapel, {12, 9, 16}, kRoofTile);
    GameObject& tower = block(scene, "chapelTower", &houses, {-kOuterAt + 4, 6.5f, 9.5f}, {4, 13, 3}, kPlaster[2]);
    roof(scene, tower, {4, 13, 3}, kRoofTile);
    slab(scene, "chapelDoor", chapel, {6.03f, -2.0f, 0}, {0.06f, 5.0f, 2.4f}, kTimber);
    glow(slab(scene, "chapelWindow", chapel, {6.03f, 2.0f, 0}, {0.06f, 2.4f, 1.6f}, kWindowLit));
}

void buildCourtyards(engine::Scene& scene, GameObject& map) {
    GameObject& yard = scene.create("garden", &map);
    // The walled garden east, between the outer rows: shut on the village wall's side and open
    // to the back lane at both ends of its inner wall, so the lane's middle is reached from it.
    block(scene, "gardenWallOuter", &yard, {kOuterAt + 5.5f, 1.5f, 0}, {1, 3, 32}, kStone);
    block(scene, "gardenWallInnerA", &yard, {kOuterAt - 5.5f, 0.6f, 0}, {1, 1.2f, 14}, kStone);
    block(scene, "haystack[0]", &yard, {kOuterAt + 1, 1.0f, -9}, {3, 2, 3}, kStraw);
    block(scene, "haystack[1]", &yard, {kOuterAt + 2, 0.75f, 6}, {2.5f, 1.5f, 2.5f}, kStraw);
    block(scene, "gardenShed", &yard, {kOuterAt + 2.5f, 1.4f, 12.5f}, {4, 2.8f, 3}, kTimber);
    // West: a low wall along the chapel's lane side, and a yard wall to the village wall.
    block(scene, "chapelYardWall", &yard, {-kOuterAt - 8, 1.5f, 0}, {1, 3, 32}, kStone);
}

void buildSquareAndProps(engine::Scene& scene, GameObject& map, GameObject& ground) {
    GameObject& square = scene.create("square", &map);
    GameObject& fountain = roundBlock(scene, "fountain", &square, {0, 0.5f, 0}, {5, 1, 5}, kStone);
    roundBlock(scene, "fountainColumn", &square, {0, 1.6f, 0}, {0.8f, 1.2f, 0.8f}, kStone);
    slab(scene, "fountainWater", fountain, {0, 0.49f, 0}, {4.2f, 0.02f, 4.2f}, engine::palette::rgb(70, 96, 110))
        .getComponent<engine::MeshRenderer>()
        ->shape = engine::MeshShape::Cylinder;
    // Two market stalls: a counter to crouch behind under an awning overhead.
    for (int i = 0; i < 2; ++i) {
        const float s = i == 0 ? 1.0f : -1.0f;
        GameObject& counter = block(scene, indexed("stallCounter", static_cast<std::size_t>(i)), &square,
                                    {s * 10, 0.55f, s * 6}, {3.5f, 1.1f, 1.2f}, kTimber);
        slab(scene, indexed("stallAwning", static_cast<std::size_t>(i)), counter, {0, 1.95f, -s * 0.6f},
             {3.9f, 0.12f, 2.6f}, kAwning);
    }
    // The street and the square are cobbled.
    slab(scene, "cobbles", ground, {0, 0.505f, 0}, {2 * kStreetHalf, 0.01f, 118}, kCobbles);
    slab(scene, "squareCobbles", ground, {0, 0.506f, 0}, {34, 0.01f, 21}, kCobbles);

    GameObject& props = scene.create("props", &map);
    std::size_t n = 0;
    auto barrel = [&](Vec3 at) {
        roundBlock(scene, indexed("barrel", n++), &props, at + Vec3{0, 0.55f, 0}, {0.8f, 1.1f, 0.8f}, kTimber);
    };
    std::size_t c = 0;
    auto crate = [&](Vec3 at, float size) {
        block(scene, indexed("crate", c++), &props, at + Vec3{0, size / 2, 0}, {size, size, size}, kTimber);
    };
    // The back lanes: carts and woodpiles along them, leaving a clear way down each.
    for (float s : {1.0f, -1.0f}) {
        block(scene, s > 0 ? "cartEast" : "cartWest", &props, {s * 21, 0.6f, s * 6}, {1.6f, 1.2f, 3.2f}, kTimber);
        block(scene, s > 0 ? "woodpileEast" : "woodpileWest", &props, {s * 28.5f, 0.5f, -s * 9}, {1.2f, 1, 4}, kTimber);
        block(scene, s > 0 ? "laneWallEast" : "laneWallWest", &props, {s * 24, 0.6f, -s * 33}, {5, 1.2f, 0.8f}, kStone);
        barrel({s * 19, 0, s * 37});
        barrel({s * 19.9f, 0, s * 37.8f});
        crate({s * 29.5f, 0, s * 12}, 1.4f);
        crate({-s * 29.5f, 0, s * 32}, 1.4f);
        // Along the street: barrels by the doors and crates at the alleys' mouths.
        barrel({s * 6.2f, 0, -24});
        crate({s * 6.0f, 0, 37}, 1.2f);
        crate({s * 8, 0, -s * 9}, 1.3f);
    }
    // Lamp posts down the street, their lanterns lit.
    for (int k = 0; k < 6; ++k) {
        const float s = k % 2 ? 1.0f : -1.0f;
        const float z = -50 + 20 * static_cast<float>(k);
        GameObject& post = roundBlock(scene, indexed("lampPost", static_cast<std::size_t>(k)), &props,
                                      {s * (kStreetHalf - 0.6f), 1.75f, z}, {0.22f, 3.5f, 0.22f},
                                      {engine::palette::rgb(48, 46, 44), 0, SurfaceKind::Metal});
        GameObject& lantern = slab(scene, indexed("lampLight", static_cast<std::size_t>(k)), post,
                                   {-s * 0.3f, 1.95f, 0}, {0.4f, 0.4f, 0.4f}, kLampGlow);
        glow(lantern);
    }
}

MapPoints points() {
    MapPoints p;
    // Ten starts on the lane inside the village wall, spread round it; level 11 starts at the
    // street's south end. Every slot of the thirty is filled (mission setup indexes by level),
    // levels 11 to 20 use slots 10 to 19.
    constexpr std::array<Vec3, 10> kStarts{{
        {0, 0, -kStartRing},
        {kStartRing, 0, 30},
        {-24, 0, kStartRing},
        {-kStartRing, 0, -30},
        {24, 0, -kStartRing},
        {kStartRing, 0, -12},
        {0, 0, kStartRing},
        {-kStartRing, 0, 30},
        {48, 0, kStartRing},
        {-48, 0, -kStartRing},
    }};
    for (std::size_t level = 0; level < 30; ++level) {
        const Vec3 at = kStarts[level % kStarts.size()];
        // Looking into the village, along the street or lane in front of the start.
        const Vec3 ahead = std::fabs(at.z) > std::fabs(at.x) ? Vec3{at.x, 0, 0} : Vec3{0, 0, at.z};
        p.playerStarts.push_back({at, ahead});
    }
    // The soldiers' posts, a few of each kind in turn so even a small squad holds the square,
    // the alleys and the courtyards; each watches the nearest way into where it stands.
    constexpr std::array<Post, 24> kPosts{{
        {{5, 0, -8}, {0, 0, -20}},       {{-24, 0, 8}, {-24, 0, 30}},    {{12.5f, 0, 23}, {0, 0, 23}},
        {{-32, 0, -12}, {-24, 0, -30}},  {{-5, 0, 8}, {0, 0, 20}},       {{24, 0, -8}, {24, 0, -30}},
        {{-12.5f, 0, -23}, {0, 0, -23}}, {{37, 0, 3}, {30, 0, 3}},       {{-10, 0, 3}, {-3, 0, -10}},
        {{24, 0, 10}, {24, 0, 30}},      {{12.5f, 0, -23}, {0, 0, -23}}, {{-30, 0, 11}, {-24, 0, 30}},
        {{10, 0, -3}, {3, 0, 10}},       {{-24, 0, -10}, {-24, 0, -30}}, {{-12.5f, 0, 23}, {0, 0, 23}},
        {{34, 0, -12}, {30, 0, 0}},      {{-3, 0, -9}, {0, 0, -20}},     {{20, 0, 0}, {10, 0, 0}},
        {{-20, 0, 0}, {-10, 0, 0}},      {{3, 0, 9}, {0, 0, 20}},        {{12.5f, 0, 9}, {0, 0, 0}},
        {{-12.5f, 0, -9}, {0, 0, 0}},    {{40, 0, -6}, {30, 0, 0}},      {{-29, 0, 0}, {-24, 0, 0}},
    }};
    for (const Post& post : kPosts) p.enemyPosts.push_back(post);
    // Each post's beat, by post: round the square, down the alleys and the lanes, about the
    // garden and the chapel's yard, each soldier on ground of his own.
    p.routes = {
        {{5, 0, -4}, {-4, 0, -4}},
        {{-27, 0, 2}},
        {{22, 0, 23}},
        {{-38, 0, -12}},
        {{-5, 0, 4}, {4, 0, 4}},
        {{27, 0, -2}},
        {{-22, 0, -23}},
        {{35, 0, -5}},
        {{-15, 0, -2}},
        {{24, 0, 16}},
        {{16.6f, 0, -23}},
        {{-30, 0, 15}, {-38, 0, 15}, {-30, 0, 15}},
        {{15, 0, 2}},
        {{-24, 0, -16}},
        {{-22, 0, 23}},
        {{26, 0, -14}},
        {{-10, 0, -8.5f}},
        {{20, 0, -5}},
        {{-20, 0, 5}},
        {{10, 0, 8.5f}},
        {{21, 0, 9.5f}},
        {{-21, 0, -9.5f}},
        {{40, 0, 2}},
        {{-29, 0, -6}},
    };
    // Ammunition in the lane's corners and on the square's edges; the weaker guns on the outer
    // lane and the street, the two best by the fountain.
    p.ammo = {{55, 0, 55}, {-55, 0, -55}, {-55, 0, 55}, {55, 0, -55}, {0, 0, -13}, {0, 0, 13}, {24, 0, 0}, {-24, 0, 0}};
    p.guns = {{50, 0, -8}, {-50, 0, 8}, {-3, 0, -32}, {3, 0, 32}, {-6, 0, 0}, {6, 0, 0}};
    return p;
}

}  // namespace

MapLight buildVillageStreet(engine::Scene& scene, GameObject& map, mission::GamePlayManager* gpm) {
    GameObject& ground = block(scene, "ground", &map, {0, -0.5f, 0}, {120, 1, 120}, kEarth);
    buildWalls(scene, map);
    buildHouses(scene, map);
    buildCourtyards(scene, map);
    buildSquareAndProps(scene, map, ground);
    placePoints(scene, map, gpm, points());
    // Dusk: the sun low in the west throws long warm light east down the alleys; the sky light is
    // dim and violet, and the haze closes in sooner than at noon.
    return {{0.9f, -0.26f, -0.22f}, rgb(236, 150, 96), rgb(88, 80, 116), rgb(168, 112, 124), 28, 150};
}

}  // namespace scenes::game_play
