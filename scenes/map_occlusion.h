// map_occlusion.h: the soft dark where a map's blocks meet the ground and each other, worked out
// once when the map is built and kept on each box's corners for the renderer to blend across
// its faces.
#pragma once

namespace engine {
class GameObject;
}

namespace scenes::game_play {

// How far round a corner the solid things near it still take sky from it, in metres.
inline constexpr float kOcclusionReach = 1.0f;
// The least light a corner keeps, however shut in: a deep crease still shows its colour.
inline constexpr float kDarkestCorner = 0.3f;

// Sets the corner light of every box drawn under `map` from the solid things around each corner
// (the ground, walls, crates, roofs): a corner standing on the ground or pressed into a wall is
// darker, an open top stays at 1. Set to 1: turned boxes (the bake reads boxes square to the
// world), glowing ones, ground-thin decals, boxes of no finite size, other shapes, and floors (a
// floor's few corners would spread the dark of its edges over the whole floor; the blocks
// standing on it carry the contact instead).
void bakeCornerLight(engine::GameObject& map);

}  // namespace scenes::game_play
