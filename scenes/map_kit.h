// map_kit.h: what every map is built from: solid blocks drawn exactly at their colliders, look-only
// trim, the start and pickup points and the pickup templates, and the map's light and sky.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/palette.h"
#include "platform/engine/render_model.h"
#include "platform/engine/scene.h"
#include "platform/fps/surface.h"
#include "scenes/map_table.h"

namespace mission {
class GamePlayManager;
}

namespace scenes::game_play {

// The face a block gets from what it is made of and how it is laid, where that is plain: sand
// heaped or in bags, concrete poured or in blocks, wood, metal. Plaster, grass and the like are
// named where they are used.
constexpr engine::Pattern patternOf(fps::SurfaceKind surface, float course) {
    switch (surface) {
        case fps::SurfaceKind::Sand:
            return course > 0 ? engine::Pattern::Sandbags : engine::Pattern::Sand;
        case fps::SurfaceKind::Concrete:
            return course > 0 ? engine::Pattern::Blockwork : engine::Pattern::Concrete;
        case fps::SurfaceKind::Wood:
            return engine::Pattern::Wood;
        case fps::SurfaceKind::Metal:
            return engine::Pattern::Metal;
    }
    return engine::Pattern::Plain;
}

// What a block is made of: its colour, how it is laid (the height of one course of blockwork,
// planks or sandbags; 0 for a plain face), what a shot throws off it and the face it is drawn
// with.
struct Material {
    engine::Color color;
    float course = 0;
    fps::SurfaceKind surface = fps::SurfaceKind::Sand;
    engine::Pattern pattern = patternOf(surface, course);
};

// The map's time of day: the sun, the sky light in the shade, and the sky the haze fades into.
struct MapLight {
    engine::Vec3 sunDirection;
    engine::Color sun, ambient, sky;
    float fogStart = 40, fogEnd = 190;
};

// A solid block, drawn exactly as big as it is walked and shot against.
engine::GameObject& block(engine::Scene& scene, std::string name, engine::GameObject* parent, engine::Vec3 centre,
                          engine::Vec3 size, const Material& material);
// The same, drawn as an upright cylinder filling the block: barrels, tanks, posts, a fountain.
engine::GameObject& roundBlock(engine::Scene& scene, std::string name, engine::GameObject* parent, engine::Vec3 centre,
                               engine::Vec3 size, const Material& material);
// A piece of look only (no collider), placed on `parent`: roofs, trim, patches on the ground.
// Solid things never come from here (the map checks hold every such piece flat, overhead or
// within its block).
engine::GameObject& slab(engine::Scene& scene, std::string name, engine::GameObject& parent, engine::Vec3 localCentre,
                         engine::Vec3 size, const Material& material);
// The same in a colour alone: glass, canvas, glowing things.
engine::GameObject& slab(engine::Scene& scene, std::string name, engine::GameObject& parent, engine::Vec3 localCentre,
                         engine::Vec3 size, engine::Color color);
// A flat roof a little wider than the walls under it, so buildings read apart from walls.
void roof(engine::Scene& scene, engine::GameObject& building, engine::Vec3 size, const Material& material);

engine::Quat facing(engine::Vec3 direction);

// Where a map's levels start and its soldiers stand, each looking somewhere, and where its
// pickups lie. `playerStarts` is indexed by level - 1 (all thirty are built, so mission setup
// finds every level's point); the soldiers take `enemyPosts` in order, as many as the level asks.
struct MapPoints {
    struct Post {
        engine::Vec3 at, looksAt;
    };
    std::vector<Post> playerStarts;
    std::vector<Post> enemyPosts;
    // The beat of the soldier at each post (index = post): the points he walks after leaving it,
    // in order, before turning back to the post. A post without one is held standing.
    std::vector<std::vector<engine::Vec3>> routes;
    std::vector<engine::Vec3> ammo;
    std::vector<engine::Vec3> guns;  // index = gun
};

// The spawn holders with their points (each post with its beat, patrol_route.h) and the pickup
// points and templates, under `map`; fills the map fields of `gpm`. With no `gpm` the map is
// built for its look alone (the menus' backdrop): nothing is placed.
void placePoints(engine::Scene& scene, engine::GameObject& map, mission::GamePlayManager* gpm, const MapPoints& points);

// Glowing things (pickups, checkpoint tops) are drawn unlit and bright and cast no shadow.
void glow(engine::GameObject& o);

// The three maps (map_supply_compound.cpp, map_village_street.cpp, map_desert_outpost.cpp):
// each builds its ground, walls and props under `map` and its points through placePoints (none
// when `gpm` is null).
MapLight buildSupplyCompound(engine::Scene& scene, engine::GameObject& map, mission::GamePlayManager* gpm);
MapLight buildVillageStreet(engine::Scene& scene, engine::GameObject& map, mission::GamePlayManager* gpm);
MapLight buildDesertOutpost(engine::Scene& scene, engine::GameObject& map, mission::GamePlayManager* gpm);

// The map `id` (map_table.h) under one object "map": ground, walls, buildings and props (solid
// boxes), the spawn holders with their points, the pickup points and the pickup templates. Fills
// the map fields of `gpm`; the map's light and sky are returned for the scene's sun and cameras.
// With no `gpm`, the look alone: no holders, points or templates.
MapLight buildMap(engine::Scene& scene, mission::GamePlayManager* gpm, MapId id);

// Where the tutorial's low crate stands on the supply compound, by level 1's start.
inline constexpr engine::Vec3 kTutorialCrate{9, 0, -44};
inline constexpr float kTutorialCrateHeight = 0.8f;

}  // namespace scenes::game_play
