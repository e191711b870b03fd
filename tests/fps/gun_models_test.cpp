// The six guns as built: told apart at a glance, each of its steel and polymer or wood, each
// part inside the box the shop and the hand frame it by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/fps/gun_models.h"
#include "platform/fps/gun_table.h"

namespace {

using fps::GunFinish;
using fps::GunPartRole;

// Checks the guns both as part lists and as built objects. `lookOf` boils a gun's list down to its
// size and working parts, which the first test compares pair by pair; the second reads the
// finishes straight from the lists. The last test builds each model in an empty scene, gathers its
// meshes with `collect` and measures them against the bounds that `lookOf` relies on for size.
struct Look {
    float length, height;
    bool magazine, drum, slide;
};

// Length runs along z and height along y, both from the model's bounds; a flag is set as soon as
// one part has that role.
Look lookOf(int gun) {
    const engine::Bounds b = fps::gunModelBounds(gun);
    Look look{b.max.z - b.min.z, b.max.y - b.min.y, false, false, false};
    for (const fps::GunPart& p : fps::gunParts(gun)) {
        look.magazine |= p.role == GunPartRole::Magazine;
        look.drum |= p.role == GunPartRole::Cylinder;
        look.slide |= p.role == GunPartRole::Slide;
    }
    return look;
}

// Relative to the larger figure, so order does not matter: 1.0 and 0.85 are apart (0.15 > 0.12),
// 1.0 and 0.9 are not.
bool apart(float a, float b) { return std::abs(a - b) > 0.12f * std::max(a, b); }

// Walks the whole tree, parent before children, and appends to `out` without clearing it.
void collect(const engine::GameObject& o, std::vector<const engine::MeshRenderer*>& out) {
    if (const auto* mesh = o.getComponent<engine::MeshRenderer>()) out.push_back(mesh);
    for (const engine::GameObject* child : o.children()) collect(*child, out);
}

}  // namespace

TEST(GunModels, EachPairOfGunsDiffersInSizeOrWorkingParts) {
    for (int a = 0; a < fps::kGunCount; ++a)
        for (int b = a + 1; b < fps::kGunCount; ++b) {
            // One difference is enough. The slide is left out: by the checks below it goes with
            // the magazine, so it could not tell a further pair apart.
            const Look x = lookOf(a), y = lookOf(b);
            const bool told =
                apart(x.length, y.length) || apart(x.height, y.height) || x.magazine != y.magazine || x.drum != y.drum;
            EXPECT_TRUE(told) << a << " and " << b;
        }
    // Longest last: the shop's order runs from the pocket pistol to the long sniper rifle, and
    // every gun but the revolver feeds from a magazine and works a slide or bolt.
    EXPECT_GT(lookOf(5).length, lookOf(4).length);
    EXPECT_GT(lookOf(3).length, 2 * lookOf(0).length);
    for (int gun = 0; gun < fps::kGunCount; ++gun) {
        const Look l = lookOf(gun);
        EXPECT_EQ(l.magazine, gun != 1) << gun;
        EXPECT_EQ(l.slide, gun != 1) << gun;
        EXPECT_EQ(l.drum, gun == 1) << gun;
        EXPECT_EQ(fps::ejectPort(gun).has_value(), gun != 1) << gun;
    }
}

TEST(GunModels, EachGunIsSteelWithPolymerOrWoodInAScoreOfParts) {
    // Gathered over all guns, so wood and polymer must each turn up somewhere in the range, while
    // metal and furniture are asked of each gun by itself.
    std::set<GunFinish> everyFinish;
    for (int gun = 0; gun < fps::kGunCount; ++gun) {
        const auto& parts = fps::gunParts(gun);
        EXPECT_GE(parts.size(), 14u) << gun;
        EXPECT_LE(parts.size(), 30u) << gun;
        bool metal = false, furniture = false;
        for (const fps::GunPart& p : parts) {
            everyFinish.insert(p.finish);
            metal |= fps::isMetal(p.finish);
            furniture |=
                p.finish == GunFinish::Polymer || p.finish == GunFinish::OlivePolymer || p.finish == GunFinish::Wood;
        }
        EXPECT_TRUE(metal && furniture) << gun;
    }
    EXPECT_TRUE(everyFinish.count(GunFinish::Wood) && everyFinish.count(GunFinish::Polymer));
    // The finishes read apart: wood is warm, polymer darker than bright steel, steel shines more
    // than polymer.
    const auto wood = fps::gunMaterial(GunFinish::Wood), polymer = fps::gunMaterial(GunFinish::Polymer),
               bright = fps::gunMaterial(GunFinish::BrightSteel), steel = fps::gunMaterial(GunFinish::Steel);
    EXPECT_GT(wood.color.r, wood.color.b + 0.2f);
    EXPECT_LT(polymer.color.g, bright.color.g - 0.3f);
    EXPECT_GT(steel.shininess, polymer.shininess + 0.4f);
}

TEST(GunModels, EveryBuiltPartSitsInsideTheGunsBoundsAndTheBoundsAreTight) {
    engine::World world;
    world.registerScene("Stand", 0, [](engine::Scene&) {});
    world.loadSceneNow("Stand");
    engine::Scene& scene = *world.activeScene();
    for (int gun = 0; gun < fps::kGunCount; ++gun) {
        SCOPED_TRACE(gun);
        engine::GameObject& model = fps::buildGunModel(scene, "model" + std::to_string(gun), nullptr, gun);
        std::vector<const engine::MeshRenderer*> meshes;
        collect(model, meshes);
        // One mesh for each listed part, so a part that is skipped or built twice shows here even
        // if the bounds still match.
        EXPECT_EQ(meshes.size(), fps::gunParts(gun).size());
        const engine::Bounds box = fps::gunModelBounds(gun);
        // Starts inside out, so the first corner replaces both ends.
        engine::Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const engine::MeshRenderer* mesh : meshes) {
            // Corners are measured in the world but compared with bounds in the gun's own space,
            // which agree only while the model stands unturned at the origin.
            const engine::Affine& toWorld = mesh->transform().localToWorld();
            // The size is a full extent about the mesh's centre, so a depth of 0.2 gives corners
            // at -0.1 and 0.1. All eight are needed, since on a turned part any of them may be the
            // outermost.
            for (float sx : {-0.5f, 0.5f})
                for (float sy : {-0.5f, 0.5f})
                    for (float sz : {-0.5f, 0.5f}) {
                        const engine::Vec3 c = toWorld.apply({mesh->size.x * sx, mesh->size.y * sy, mesh->size.z * sz});
                        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
                        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
                    }
        }
        constexpr float kSlack = 1e-4f;
        for (int axis = 0; axis < 3; ++axis) {
            const auto get = [axis](engine::Vec3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
            // Near, not merely inside: a part poking out fails, and so does a box with room to
            // spare.
            EXPECT_NEAR(get(lo), get(box.min), kSlack) << "axis " << axis;
            EXPECT_NEAR(get(hi), get(box.max), kSlack) << "axis " << axis;
        }
        // The grip is under the origin and the barrel runs ahead of it.
        EXPECT_LT(box.min.y, -0.08f);
        EXPECT_GT(box.max.z, 0.12f);
    }
}
