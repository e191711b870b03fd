// The maps' look as built: every block, slab and prop has a face of its own, and the corners of
// the boxes are dark where they stand on the ground or press into each other, and only there.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "mission_world.h"
#include "platform/engine/physics.h"
#include "platform/engine/render_model.h"
#include "scenes/map_kit.h"
#include "scenes/map_occlusion.h"
#include "scenes/map_table.h"

namespace {

using namespace gameplay_test;
using engine::GameObject;
using engine::Pattern;
using engine::Vec3;
using Light = std::array<float, 8>;

// Corner i is at -x -y -z for i = 0, with x counting fastest, then y, then z.
constexpr std::array<int, 4> kBottom{0, 1, 4, 5};
// An index is x + 2y + 4z with each part 0 or 1, so the top corners are those with the 2 in them:
// 6 = 0 + 2 + 4 is -x +y +z.
constexpr std::array<int, 4> kTop{2, 3, 6, 7};

float mean(const Light& light, const std::array<int, 4>& corners) {
    float sum = 0;
    for (int c : corners) sum += light[static_cast<std::size_t>(c)];
    return sum / 4;
}
// The search starts at 1, so the result never exceeds 1 even if all four corners do. The range
// itself is checked corner by corner in inspect.
float least(const Light& light, const std::array<int, 4>& corners) {
    float m = 1;
    for (int c : corners) m = std::min(m, light[static_cast<std::size_t>(c)]);
    return m;
}

// Look-only pieces drawn in a colour alone: cloth and water.
bool plainByDesign(const std::string& name) {
    // The part may stand anywhere in the name, and case counts: a name with "Canvas" in it is let
    // off, one with "canvas" is not.
    for (const char* part : {"Awning", "Canvas", "Water"})
        if (name.find(part) != std::string::npos) return true;
    return false;
}

// Faults are gathered as text and not raised on the spot, so one run names every bad piece. The
// two counts show that the walk met enough pieces for an empty fault list to mean something.
struct Tally {
    int solid = 0, grounded = 0;
    std::vector<std::string> faults;
};

// Walks the tree depth first and adds to the one tally. The early return for a holder drops its
// whole subtree, not just the holder. Solid counts renderers, so an object with two of them counts
// twice.
void inspect(const GameObject& o, Tally& t) {
    // The pickups and the points they lie on are the mission's, not the map's.
    if (o.name.find("SpawnHolder") != std::string::npos) return;
    const auto* box = o.getComponent<engine::BoxCollider>();
    // A trigger box stops nothing, so its piece is judged as look-only, where glowing materials
    // and the cloth and water names may be plain.
    const bool solid = box && !box->isTrigger;
    for (const auto* look : o.getComponents<engine::MeshRenderer>()) {
        const Light& light = look->cornerLight;
        // The range test is written as a negation so that a NaN, which fails every comparison, is
        // reported too.
        for (float v : light)
            if (!(v >= 0 && v <= 1)) t.faults.push_back(o.path() + ": corner light out of 0..1");
        const bool plain = look->material.pattern == Pattern::Plain;
        if (solid) {
            ++t.solid;
            if (plain) t.faults.push_back(o.path() + ": a block drawn in a plain colour");
        } else if (plain && !look->material.emissive && !plainByDesign(o.name)) {
            t.faults.push_back(o.path() + ": a piece drawn in a plain colour");
        }
        // A block standing on the ground: the contact shows at its foot, which is darker than
        // its top.
        const engine::Bounds b = solid ? box->worldBounds() : engine::Bounds{};
        const Vec3 size = b.max - b.min;
        // Both sides must reach 30: a wall 30 long and 1 thick is still held to the foot rule, a
        // 40 by 40 ground is not.
        const bool floor = size.x >= 30 && size.z >= 30;
        // Solid comes first because the bounds mean something only for a solid box. The foot must
        // lie within a millimetre of y = 0, and pieces lower than 1 are passed over.
        if (solid && look->shape == engine::MeshShape::Box && std::fabs(b.min.y) < 1e-3f && size.y >= 1 && !floor) {
            ++t.grounded;
            // One bottom corner at 0.7 or less is enough for the first half, since a neighbour may
            // change the others. The second half wants the foot darker on average, so a block
            // shaded evenly all over is a fault.
            if (least(light, kBottom) > 0.7f || mean(light, kBottom) >= mean(light, kTop))
                t.faults.push_back(o.path() + ": no darker foot on the ground");
        }
    }
    for (const GameObject* child : o.children()) inspect(*child, t);
}

}  // namespace

// Each map is opened through its first level in a mission of its own, then walked from its root
// object.
TEST(MapLook, EveryMapPieceHasItsFaceAndItsFootDarkOnTheGround) {
    for (const scenes::MapInfo& info : scenes::kMaps) {
        SCOPED_TRACE(std::string(info.name));
        Mission mission;
        mission.open(info.firstLevel);
        const GameObject* map = mission.world.activeScene()->find("map");
        // The walk needs a real root. A failure here leaves the whole test, so the maps after this
        // one are not looked at.
        ASSERT_NE(map, nullptr);
        Tally t;
        inspect(*map, t);
        // Without these floors a map that came out nearly empty would pass with no faults. At
        // least 21 solid pieces and 16 grounded ones are needed.
        EXPECT_GT(t.solid, 20);
        EXPECT_GT(t.grounded, 15);
        std::string faults;
        for (const std::string& f : t.faults) faults += "\n  " + f;
        EXPECT_TRUE(t.faults.empty()) << faults;
    }
}

TEST(MapLook, MaterialsTakeTheirFaceFromWhatTheyAreAndHowTheyAreLaid) {
    using fps::SurfaceKind;
    using scenes::game_play::Material;
    struct Case {
        Material material;
        Pattern face;
    };
    const engine::Color c = engine::Color::white();
    // The second value is the course. Sand at 0 is plain sand and at 0.3 sandbags; concrete at 0
    // is concrete and at 0.5 blockwork. The last case names its pattern, and that wins over the
    // one its kind would give.
    for (const Case& k :
         {Case{{c, 0, SurfaceKind::Sand}, Pattern::Sand}, Case{{c, 0.3f, SurfaceKind::Sand}, Pattern::Sandbags},
          Case{{c, 0, SurfaceKind::Concrete}, Pattern::Concrete},
          Case{{c, 0.5f, SurfaceKind::Concrete}, Pattern::Blockwork},
          Case{{c, 0.375f, SurfaceKind::Wood}, Pattern::Wood}, Case{{c, 0, SurfaceKind::Metal}, Pattern::Metal},
          Case{{c, 0, SurfaceKind::Concrete, Pattern::Plaster}, Pattern::Plaster}}) {
        EXPECT_EQ(k.material.pattern, k.face);
    }
    // The kit hands the face on to what is drawn, with the course.
    engine::World world;
    world.registerScene("Fixture", 0, [](engine::Scene& scene) {
        GameObject& map = scene.create("map");
        scenes::game_play::block(scene, "crate", &map, {0, 0.5f, 0}, {1, 1, 1},
                                 {engine::Color::white(), 0.375f, SurfaceKind::Wood});
        // The door goes through slab and the crate through block, so both ways of making a piece
        // are seen to pass the face on.
        scenes::game_play::slab(scene, "door", map, {0, 1, 1}, {1, 2, 0.06f},
                                Material{engine::Color::white(), 0, SurfaceKind::Metal});
    });
    world.loadSceneNow("Fixture");
    const auto* crate = world.activeScene()->find("crate")->getComponent<engine::MeshRenderer>();
    EXPECT_EQ(crate->material.pattern, Pattern::Wood);
    EXPECT_FLOAT_EQ(crate->material.course, 0.375f);
    EXPECT_EQ(world.activeScene()->find("door")->getComponent<engine::MeshRenderer>()->material.pattern,
              Pattern::Metal);
}

namespace {

// A floor with whatever a case stands on it, its corner light baked.
struct Yard {
    engine::World world;
    explicit Yard(const std::function<void(engine::Scene&, GameObject&)>& build) {
        world.registerScene("Fixture", 0, [&](engine::Scene& scene) {
            using scenes::game_play::block;
            GameObject& map = scene.create("map");
            // Centred at -0.5 and 1 thick, the ground has its top at y = 0, the height every case
            // builds from.
            block(scene, "ground", &map, {0, -0.5f, 0}, {40, 1, 40}, {engine::Color::white(), 0});
            build(scene, map);
            // The bake comes after the case's own pieces, so it sees them all, along with any turn
            // or corner light the case has set on them.
            scenes::game_play::bakeCornerLight(map);
        });
        // The builder holds build by reference, so the scene has to be loaded here, before the
        // constructor returns.
        world.loadSceneNow("Fixture");
    }
    // The result refers into the renderer, so it is good only while this Yard and its scene live.
    // The name must be that of a drawn piece the case built.
    const Light& light(const char* name) {
        return world.activeScene()->find(name)->getComponent<engine::MeshRenderer>()->cornerLight;
    }
};

const scenes::game_play::Material kWood{engine::Color::white(), 0.375f, fps::SurfaceKind::Wood};

// With sides of 1.5, a crate at y = 0.75 stands exactly on the ground and its top is at 1.5.
GameObject& crate(engine::Scene& s, GameObject& map, const char* name, Vec3 at) {
    return scenes::game_play::block(s, name, &map, at, {1.5f, 1.5f, 1.5f}, kWood);
}

}  // namespace

TEST(MapLook, CornersAreDarkWhereBoxesMeetTheGroundAndEachOther) {
    // This yard stays alive to the end of the test because alone points into it, and several cases
    // measure their crate against it.
    Yard open([](engine::Scene& s, GameObject& map) { crate(s, map, "crate", {0, 0.75f, 0}); });
    const Light& alone = open.light("crate");
    // On its own on the ground: a dark foot all round, an open top.
    for (int c : kBottom) EXPECT_NEAR(alone[static_cast<std::size_t>(c)], 0.62f, 0.08f) << "corner " << c;
    for (int c : kTop) EXPECT_GT(alone[static_cast<std::size_t>(c)], 0.97f) << "corner " << c;
    EXPECT_TRUE(std::all_of(open.light("ground").begin(), open.light("ground").end(), [](float v) { return v == 1; }))
        << "a floor keeps its light: its few corners would shade all of it";

    // Every build must make a piece named "crate", as the loop below looks it up and hands its
    // light to check.
    struct Case {
        const char* what;
        std::function<void(engine::Scene&, GameObject&)> build;
        std::function<void(const Light& crate, Yard&)> check;
    };
    const Case cases[] = {
        {"pushed against a wall on its +x side",
         [](engine::Scene& s, GameObject& map) {
             crate(s, map, "crate", {0, 0.75f, 0});
             // The wall spans x from 0.75 to 1.75, so it touches the crate's side at 0.75 without
             // overlapping. At 3 high it also covers the top corners at 1.5.
             scenes::game_play::block(s, "wall", &map, {1.25f, 1.5f, 0}, {1, 3, 6}, kWood);
         },
         [&](const Light& l, Yard&) {
             for (int c : {1, 3, 5, 7})  // +x corners
                 EXPECT_LT(l[static_cast<std::size_t>(c)], alone[static_cast<std::size_t>(c)] - 0.15f) << c;
             for (int c : {0, 2, 4, 6})  // the open side stays as in the open
                 EXPECT_NEAR(l[static_cast<std::size_t>(c)], alone[static_cast<std::size_t>(c)], 0.05f) << c;
         }},
        {"floating above the ground",
         [](engine::Scene& s, GameObject& map) {
             crate(s, map, "crate", {0, 4, 0});
         },
         [](const Light& l, Yard&) {
             for (float v : l) EXPECT_GT(v, 0.99f);
         }},
        {"with a smaller crate on it",
         [](engine::Scene& s, GameObject& map) {
             crate(s, map, "crate", {0, 0.75f, 0});
             // The upper crate spans y from 1.5 to 2.5, resting on the lower one, and its sides
             // are (1.5 - 1) / 2 = 0.25 further in.
             scenes::game_play::block(s, "upper", &map, {0, 2, 0}, {1, 1, 1}, kWood);
         },
         [&](const Light& l, Yard& yard) {
             const Light& upper = yard.light("upper");
             // The lip round the upper crate's foot is a quarter metre: a light shade both ways.
             for (int c : kTop) {
                 EXPECT_LT(l[static_cast<std::size_t>(c)], alone[static_cast<std::size_t>(c)] - 0.01f)
                     << "round the upper crate's foot, corner " << c;
                 EXPECT_GT(upper[static_cast<std::size_t>(c)], 0.97f) << "the upper crate's top, corner " << c;
             }
             for (int c : kBottom) EXPECT_LT(upper[static_cast<std::size_t>(c)], 0.95f) << "its foot, corner " << c;
         }},
        {"with the same crate flush on it: one face, no crease",
         [](engine::Scene& s, GameObject& map) {
             crate(s, map, "crate", {0, 0.75f, 0});
             // Its foot is at 2.25 - 0.75 = 1.5, so its bottom corners coincide with the lower
             // crate's top ones and neither set may darken.
             crate(s, map, "upper", {0, 2.25f, 0});
         },
         [&](const Light& l, Yard& yard) {
             for (int c : kTop) EXPECT_GT(l[static_cast<std::size_t>(c)], 0.97f) << c;
             for (int c : kBottom) EXPECT_GT(yard.light("upper")[static_cast<std::size_t>(c)], 0.97f) << c;
         }},
        {"near pieces of no finite size, which take no light and leave the crate's as it was",
         [](engine::Scene& s, GameObject& map) {
             crate(s, map, "crate", {0, 0.75f, 0});
             const float huge = std::numeric_limits<float>::infinity();
             scenes::game_play::slab(s, "broken", map, {4, 0.5f, 0}, {1, huge, 1}, kWood);
             // The light is set to 0.5 beforehand so that the check for 1 proves the bake resets
             // it, not merely that nobody touched it.
             scenes::game_play::slab(s, "unknown", map, {-2, 0.5f, 0}, {1, std::nanf(""), 1}, kWood)
                 .getComponent<engine::MeshRenderer>()
                 ->cornerLight.fill(0.5f);
         },
         [&](const Light& l, Yard& yard) {
             for (int c = 0; c < 8; ++c)
                 EXPECT_FLOAT_EQ(l[static_cast<std::size_t>(c)], alone[static_cast<std::size_t>(c)]) << c;
             for (const char* piece : {"broken", "unknown"})
                 for (float v : yard.light(piece)) EXPECT_EQ(v, 1.0f) << piece;
         }},
        {"turned, which the bake leaves alone",
         [](engine::Scene& s, GameObject& map) {
             // The crate stands on the ground as in the open, yet even its foot must stay at
             // exactly 1.
             crate(s, map, "crate", {0, 0.75f, 0}).transform().setRotation(engine::Quat::euler(0, 30, 0));
         },
         [](const Light& l, Yard&) {
             for (float v : l) EXPECT_EQ(v, 1.0f);
         }},
        {"as a long wall whose end is buried in a tower",
         [](engine::Scene& s, GameObject& map) {
             scenes::game_play::block(s, "crate", &map, {0, 1.5f, 0}, {30, 3, 1}, kWood);
             // The wall ends at x = -15 and the tower spans -17 to -13, so the last 2 metres are
             // inside it. The buried foot corners must read like the free ones.
             scenes::game_play::block(s, "tower", &map, {-15, 3.5f, 0}, {4, 7, 4}, kWood);
         },
         [](const Light& l, Yard&) {
             // Past the tower it is a wall on the ground.
             for (int c : kTop) EXPECT_GT(l[static_cast<std::size_t>(c)], 0.9f) << c;
             for (int c : kBottom) EXPECT_NEAR(l[static_cast<std::size_t>(c)], 0.65f, 0.1f) << c;
         }},
        {"as a long wall whose end meets a tower",
         [](engine::Scene& s, GameObject& map) {
             scenes::game_play::block(s, "crate", &map, {0, 1.5f, 0}, {30, 3, 1}, kWood);
             // Here the tower spans -19 to -15 and only touches the wall's end.
             scenes::game_play::block(s, "tower", &map, {-17, 3.5f, 0}, {4, 7, 4}, kWood);
         },
         [](const Light& l, Yard&) {
             // The joint's dark would be smeared along the whole wall: only a trace of it is kept.
             for (int c : {0, 4}) EXPECT_LT(l[static_cast<std::size_t>(c)], l[static_cast<std::size_t>(c + 1)]) << c;
             for (int c : kTop) EXPECT_GT(l[static_cast<std::size_t>(c)], 0.85f) << c;
             for (int c : kBottom) EXPECT_NEAR(l[static_cast<std::size_t>(c)], 0.58f, 0.12f) << c;
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh world for each case, so no piece of one shades another.
        Yard yard(k.build);
        const Light& l = yard.light("crate");
        for (float v : l) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
        k.check(l, yard);
    }
}
