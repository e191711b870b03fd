// world_renderer_test.cpp: the world's camera maths, meshes and batches without a window, and
// one real frame drawn offscreen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "platform/backend/sdl/gl_api.h"
#include "platform/backend/sdl/mesh_library.h"
#include "platform/backend/sdl/world_renderer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace {

using engine::Quat;
using engine::Vec3;

// Builds a camera or object placement without a scene: the turned unit axes become the columns of
// the matrix, so m[row][column] holds world component row of local axis column, and the position
// goes in t. No scale is applied, so the axes keep unit length as long as the rotation is a unit
// quaternion.
engine::Affine placed(Vec3 position, Quat rotation) {
    engine::Affine a;
    const Vec3 axes[3] = {rotation * Vec3{1, 0, 0}, rotation * Vec3{0, 1, 0}, rotation * Vec3{0, 0, 1}};
    for (int c = 0; c < 3; ++c) {
        a.m[0][c] = axes[c].x;
        a.m[1][c] = axes[c].y;
        a.m[2][c] = axes[c].z;
    }
    a.t = position;
    return a;
}

// The probe points are built from each pose's own axes, so the same screen expectations hold for
// every pose: straight ahead lands in the centre, the right axis moves a point right and the up
// axis moves it up.
TEST(WorldView, PointsLandWhereTheCameraSeesThem) {
    constexpr int kW = 1280, kH = 720;
    struct Pose {
        const char* what;
        Vec3 position;
        Quat rotation;
    };
    // The first pose would still pass if rotation or translation were ignored. The other two turn
    // and move the camera, so a wrong order of the two or a flipped axis shows up.
    const std::vector<Pose> poses{{"at the origin looking down +Z", {}, Quat::identity()},
                                  {"turned right and raised", {5, 2, -3}, Quat::euler(0, 90, 0)},
                                  {"looking down at a slant", {-4, 10, 6}, Quat::euler(35, -140, 0)}};
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.what);
        const engine::Affine camera = placed(pose.position, pose.rotation);
        const Vec3 forward = pose.rotation * Vec3{0, 0, 1}, right = pose.rotation * Vec3{1, 0, 0},
                   up = pose.rotation * Vec3{0, 1, 0};
        // The cast keeps the aspect ratio a fraction: 1280 / 720 in integers would give 1, and
        // everything off the centre line would shift sideways.
        const glm::mat4 vp = sdl::viewProjection(camera, 60, 0.1f, 300, static_cast<float>(kW) / kH);
        const Vec3 ahead = pose.position + forward * 10;

        const auto centre = sdl::projectToPixel(vp, ahead, kW, kH);
        ASSERT_TRUE(centre);
        EXPECT_NEAR(centre->x, kW / 2.0f, 0.5f);
        EXPECT_NEAR(centre->y, kH / 2.0f, 0.5f);

        const auto onRight = sdl::projectToPixel(vp, ahead + right * 3, kW, kH);
        ASSERT_TRUE(onRight);
        // A loose bound on purpose: the centre is at 640 and 0.6 of the width is 768, so this pins
        // the direction and a clear shift, while the check on y shows that moving right does not
        // also move the point up or down.
        EXPECT_GT(onRight->x, kW * 0.6f);
        EXPECT_NEAR(onRight->y, kH / 2.0f, 0.5f);

        const auto above = sdl::projectToPixel(vp, ahead + up * 3, kW, kH);
        ASSERT_TRUE(above);
        // Pixel rows count down from the top, so a higher point has a smaller y: it must be above
        // row 288, with the middle at 360.
        EXPECT_LT(above->y, kH * 0.4f);
        EXPECT_NEAR(above->x, kW / 2.0f, 0.5f);

        // A point behind the eye would divide by a negative depth and land mirrored on the screen,
        // so the projection has to give no result instead of a plausible pixel.
        EXPECT_FALSE(sdl::projectToPixel(vp, pose.position - forward * 10, kW, kH)) << "behind the camera";
        EXPECT_FALSE(sdl::projectToPixel(vp, pose.position + forward * 400, kW, kH)) << "past the far plane";
    }
}

// Measured from the centre pixel, 50. At 10 ahead and 1 to the side, 60 degrees gives 50 / (10 *
// tan 30) = about 8.7 pixels and 20 degrees gives 50 / (10 * tan 10) = about 28.4, a ratio near
// 3.3, which clears the 2.5 asked for.
TEST(WorldView, ANarrowerFieldOfViewMagnifies) {
    const engine::Affine camera = placed({}, Quat::identity());
    const Vec3 p{1, 0, 10};
    const auto wide = sdl::projectToPixel(sdl::viewProjection(camera, 60, 0.1f, 100, 1), p, 100, 100);
    const auto zoomed = sdl::projectToPixel(sdl::viewProjection(camera, 20, 0.1f, 100, 1), p, 100, 100);
    ASSERT_TRUE(wide && zoomed);
    EXPECT_GT(zoomed->x - 50, 2.5f * (wide->x - 50));
}

// Back faces are culled by their winding on screen, so the faces that look at the camera must
// all wind the way the renderer calls front, and the others the other way.
TEST(WorldView, FacesTowardTheCameraWindAsFrontFaces) {
    constexpr int kW = 400, kH = 300;
    const glm::mat4 vp = sdl::viewProjection(placed({}, Quat::identity()), 60, 0.1f, 100, 4.0f / 3.0f);
    // Right of the view axis and below it, so the camera at the origin looks at the left, top and
    // near sides. Their planes lie 0.7, 0.3 and 5.5 away from the camera, so none is edge-on and
    // all twelve triangles get counted.
    const Vec3 boxAt{1.2f, -0.8f, 6};
    const sdl::MeshData box = sdl::unitBox();
    int front = 0, back = 0;
    // Each step takes one triangle, projects its corners and compares two independent answers: the
    // stored normal says whether it looks at the camera, and the projected corners say which way
    // it winds.
    for (std::size_t i = 0; i < box.indices.size(); i += 3) {
        Vec3 p[3];
        glm::vec2 s[3];
        for (int k = 0; k < 3; ++k) {
            const auto& v = box.vertices[box.indices[i + static_cast<std::size_t>(k)]];
            p[k] = Vec3{v.position[0], v.position[1], v.position[2]} + boxAt;
            const auto px = sdl::projectToPixel(vp, p[k], kW, kH);
            ASSERT_TRUE(px);
            s[k] = {px->x, -px->y};  // y up, as the window's pixels are counted by GL
        }
        const auto& v0 = box.vertices[box.indices[i]];
        const Vec3 normal{v0.normal[0], v0.normal[1], v0.normal[2]};
        // The camera is at the origin, so this is the normal against the direction from the
        // triangle back to the eye. One corner is enough, since every point of a flat face gives
        // the same value.
        const float facing = engine::dot(normal, Vec3{} - p[0]);
        // Twice the signed area on screen with y up. Corners (0,0), (1,0), (0,1) run
        // counter-clockwise and give 1 * 1 - 0 * 0 = 1, so a negative value means clockwise.
        const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        // An edge-on triangle has almost no area on screen, and rounding would decide its sign, so
        // its winding says nothing.
        if (std::fabs(facing) < 1e-4f) continue;
        const bool clockwise = area < 0;
        if (facing > 0) {
            ++front;
            // Compared with the renderer's constant and not with a fixed direction, so the meshes
            // and the culling setting can be changed together but not one without the other.
            EXPECT_EQ(clockwise, sdl::kFrontFacesClockwise) << "triangle " << i / 3 << " faces the camera";
        } else {
            ++back;
            EXPECT_NE(clockwise, sdl::kFrontFacesClockwise) << "triangle " << i / 3 << " faces away";
        }
    }
    // These totals keep the loop honest: without them, a mesh with missing triangles or with all
    // its normals turned one way could pass the checks above.
    EXPECT_EQ(front, 6);  // three faces seen from off to the side and below
    EXPECT_EQ(back, 6);
}

TEST(MeshLibrary, ShapesAreClosedFlatShadedAndFillTheUnitBox) {
    struct Case {
        const char* what;
        sdl::MeshData mesh;
        std::size_t indices;  // 0: not fixed
    };
    // The fixed counts follow from the shapes: a box has 6 sides of 2 triangles, 36 indices. Each
    // of the cylinder's 12 segments has 2 triangles on the side and 1 in each cap. A wedge has 3
    // four-sided faces and 2 triangular ends, 8 triangles or 24 indices.
    const std::vector<Case> cases{{"box", sdl::unitBox(), 36},      {"cylinder", sdl::unitCylinder(12), 12 * 4 * 3},
                                  {"sphere", sdl::unitSphere(), 0}, {"capsule", sdl::unitCapsule(), 0},
                                  {"cone", sdl::unitCone(), 0},     {"wedge", sdl::unitWedge(), 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const sdl::MeshData& m = c.mesh;
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        if (c.indices) {
            EXPECT_EQ(m.indices.size(), c.indices);
        }
        // The limits start inverted and outside the unit box, so the corners read below replace
        // them on every axis. A mesh that does not reach a side then fails the checks at the end.
        Vec3 lo{1, 1, 1}, hi{-1, -1, -1};
        // Every edge is shared by exactly two triangles that run along it in opposite
        // directions: the surface is closed and wound one way throughout.
        using Key = std::tuple<long, long, long>;
        // Flat shading repeats a corner once for each face normal, so neighbouring triangles may
        // share a place but not an index. Edges are therefore matched by position, rounded to 1e-4
        // so that tiny differences between computed copies still meet: 0.5 becomes 5000.
        auto key = [](const float* p) {
            return Key{std::lround(p[0] * 1e4f), std::lround(p[1] * 1e4f), std::lround(p[2] * 1e4f)};
        };
        std::map<std::pair<Key, Key>, int> edges;
        // The shapes are convex, so the mean of their corners is inside them.
        Vec3 inside{};
        // Repeated corners pull this mean toward themselves, but any weighted mean of a convex
        // shape's corners still lies within it, which is all the outward test needs.
        for (const auto& v : m.vertices) inside += Vec3{v.position[0], v.position[1], v.position[2]};
        inside = inside / static_cast<float>(m.vertices.size());
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const sdl::MeshVertex* v[3];
            Vec3 centroid{};
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t index = m.indices[i + static_cast<std::size_t>(k)];
                // Must come before the lookup below, which does not check its index.
                ASSERT_LT(index, m.vertices.size());
                v[k] = &m.vertices[index];
                const Vec3 p{v[k]->position[0], v[k]->position[1], v[k]->position[2]};
                centroid += p / 3.0f;
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
            // A second pass over the corners, because the outward test needs the finished centroid
            // and the comparison needs the first corner's normal.
            for (int k = 0; k < 3; ++k) {
                const Vec3 n{v[k]->normal[0], v[k]->normal[1], v[k]->normal[2]};
                EXPECT_NEAR(n.length(), 1.0f, 1e-4f);
                EXPECT_GT(engine::dot(n, centroid - inside), 0.0f) << "the normal points out";
                const Vec3 n0{v[0]->normal[0], v[0]->normal[1], v[0]->normal[2]};
                EXPECT_GT(engine::dot(n, n0), 0.9999f) << "one normal per face";
            }
            const Vec3 a{v[0]->position[0], v[0]->position[1], v[0]->position[2]},
                b{v[1]->position[0], v[1]->position[1], v[1]->position[2]},
                cc{v[2]->position[0], v[2]->position[1], v[2]->position[2]};
            const Vec3 n0{v[0]->normal[0], v[0]->normal[1], v[0]->normal[2]};
            // The cross product follows the corner order by the right-hand rule, so agreement with
            // the normal ties the winding to the lighting. A triangle with no area gives zero and
            // fails too, so collapsed triangles are not accepted.
            EXPECT_GT(engine::dot(engine::cross(b - a, cc - a), n0), 0.0f) << "wound with its normal";
            // Edges are stored with their direction: a triangle adds 0 to 1, 1 to 2 and 2 to 0.
            // Two neighbours wound the same way thus add the shared edge once in each direction.
            for (int k = 0; k < 3; ++k) ++edges[{key(v[k]->position), key(v[(k + 1) % 3]->position)}];
        }
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1) << "an edge drawn twice the same way";
            // Looked up with find and not with the index operator, which would insert the missing
            // edge into the map while it is being walked.
            const auto opposite = edges.find({edge.second, edge.first});
            EXPECT_TRUE(opposite != edges.end() && opposite->second == 1) << "an open edge";
        }
        // Every shape fills the unit box exactly, so a renderer's size is the shape's real extent
        // on each axis, whichever mesh is chosen.
        for (float e : {lo.x, lo.y, lo.z}) EXPECT_NEAR(e, -0.5f, 1e-4f);
        for (float e : {hi.x, hi.y, hi.z}) EXPECT_NEAR(e, 0.5f, 1e-4f);
    }
}

TEST(MeshLibrary, NamedMeshesAndUnknownNames) {
    sdl::MeshLibrary library;
    std::vector<std::string> reports;
    library.report = [&](const std::string& line) { reports.push_back(line); };

    // A built-in shape is chosen by its enum value alone, so the name given with it has no effect
    // and causes no report.
    EXPECT_EQ(library.idFor(engine::MeshShape::Capsule, "ignored"), sdl::MeshLibrary::kCapsule);
    const int cone = library.idFor(engine::MeshShape::Named, "Cone");
    EXPECT_GE(cone, sdl::MeshLibrary::kBuiltInCount);
    EXPECT_EQ(library.mesh(cone).indices.size(), sdl::unitCone().indices.size());

    // An unknown name still gives something to draw, the box. It is asked for twice because a
    // renderer would ask again in each frame, and the report must not repeat with it.
    EXPECT_EQ(library.idFor(engine::MeshShape::Named, "RifleStock"), sdl::MeshLibrary::kBox);
    EXPECT_EQ(library.idFor(engine::MeshShape::Named, "RifleStock"), sdl::MeshLibrary::kBox);
    ASSERT_EQ(reports.size(), 1u) << "an unknown name is reported once";
    EXPECT_NE(reports[0].find("RifleStock"), std::string::npos);

    // The name has already been looked up and missed, so this also checks that the fallback to the
    // box is not remembered once the real mesh arrives.
    const int stock = library.add("RifleStock", sdl::unitWedge());
    EXPECT_EQ(library.idFor(engine::MeshShape::Named, "RifleStock"), stock);
    // Taken before the second add, which keeps the id. With the id unchanged, the growing revision
    // is how a holder of the old mesh can tell that its copy is out of date.
    const unsigned before = library.revision(stock);
    EXPECT_EQ(library.add("RifleStock", sdl::unitBox()), stock) << "the same name keeps its number";
    EXPECT_GT(library.revision(stock), before);
    // The wedge has 24 indices and the box 36, so this shows that the mesh itself was replaced and
    // not just its revision raised.
    EXPECT_EQ(library.mesh(stock).indices.size(), 36u);
}

// Returns the component so that a test can set what it needs beyond shape and colour, such as
// size, emission or the in-hand flag, on the same line.
engine::MeshRenderer& addShape(engine::GameObject& o, engine::MeshShape shape, engine::Color color) {
    auto& r = o.addComponent<engine::MeshRenderer>();
    r.shape = shape;
    r.material.color = color;
    return r;
}

// The sphere marks what must not be drawn: it is given to the hidden object, its child, the
// disabled renderer, the template, the zero-height shape and the destroyed object. No sphere batch
// is expected, so any one of them slipping through adds a batch and fails the count.
TEST(WorldBatches, ShownRenderersGroupByMeshWithTheirWorldPlacement) {
    const engine::Color red{0.8f, 0.1f, 0.1f, 1}, grey{0.5f, 0.5f, 0.5f, 1}, glass{0.6f, 0.8f, 1, 0.4f};
    engine::World world;
    engine::GameObject* doomed = nullptr;
    world.registerScene("Blocks", 0, [&](engine::Scene& s) {
        for (int i = 0; i < 100; ++i) {
            auto& o = s.create("block" + std::to_string(i));
            o.transform().setLocalPosition({static_cast<float>(i), 0, 0});
            addShape(o, engine::MeshShape::Box, i % 2 ? red : grey);
        }
        auto& parent = s.create("soldier");
        parent.transform().setLocalPosition({0, 0, 10});
        parent.transform().setLocalRotation(Quat::euler(0, 90, 0));
        parent.transform().setLocalScale({2, 2, 2});
        auto& arm = s.create("arm", &parent);
        arm.transform().setLocalPosition({0, 1, 0});
        auto& armShape = addShape(arm, engine::MeshShape::Cylinder, grey);
        // An offset in the arm's own space, so the parent's turn and scale apply to it. The arm's
        // origin lands at (0, 2, 10), and 0.5 along its forward, doubled by the scale, adds 1
        // along world X.
        armShape.centre = {0, 0, 0.5f};
        armShape.size = {0.2f, 1, 0.2f};
        addShape(s.create("window"), engine::MeshShape::Box, glass);
        auto& hidden = s.create("hidden");
        addShape(hidden, engine::MeshShape::Sphere, red);
        hidden.hide();
        // This object is itself shown; it must be left out because its parent is hidden.
        auto& underHidden = s.create("under hidden", &hidden);
        addShape(underHidden, engine::MeshShape::Sphere, red);
        addShape(s.create("switched off"), engine::MeshShape::Sphere, red).setEnabled(false);
        addShape(s.createTemplate("prefab"), engine::MeshShape::Sphere, red);
        auto& flat = addShape(s.create("flat"), engine::MeshShape::Sphere, red);
        flat.size = {1, 0, 1};
        addShape(s.create("held"), engine::MeshShape::Box, grey).inHand = true;
        doomed = &s.create("doomed");
        addShape(*doomed, engine::MeshShape::Sphere, red);
    });
    ASSERT_TRUE(world.loadSceneNow("Blocks"));
    // Made after the load and then kept across loads, so the collecting must find objects that did
    // not come from the scene's own build function.
    auto& kept = world.activeScene()->create("pickup");
    addShape(kept, engine::MeshShape::Capsule, grey).material.emissive = true;
    kept.keepAcrossLoads();
    // Destroyed with no world update before the batches are collected, so the collecting itself
    // has to pass over it.
    doomed->destroy();

    sdl::MeshLibrary library;
    sdl::FrameBatches frame;
    sdl::collectBatches(world, library, frame);

    ASSERT_EQ(frame.batches.size(), 5u)
        << "boxes, the cylinder, the capsule, then the translucent box, and last the box in hand";
    struct Expect {
        int mesh;
        bool translucent;
        bool inHand;
        std::size_t count;
    };
    // The order matters as much as the contents: opaque shapes come first, the translucent one
    // after them so that it can blend over what is already drawn, and what is held in hand last,
    // even though it is a plain box like the first batch.
    const Expect expected[] = {{sdl::MeshLibrary::kBox, false, false, 100},
                               {sdl::MeshLibrary::kCylinder, false, false, 1},
                               {sdl::MeshLibrary::kCapsule, false, false, 1},
                               {sdl::MeshLibrary::kBox, true, false, 1},
                               {sdl::MeshLibrary::kBox, false, true, 1}};
    std::size_t next = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frame.batches[i].mesh, expected[i].mesh);
        EXPECT_EQ(frame.batches[i].translucent, expected[i].translucent);
        EXPECT_EQ(frame.batches[i].inHand, expected[i].inHand);
        EXPECT_EQ(frame.batches[i].count, expected[i].count);
        // A batch is a range, first and count, in the one instance array. Here they start at 0,
        // 100, 101, 102 and 103, and the total of 104 checked below leaves no gap and no stray
        // instance.
        EXPECT_EQ(frame.batches[i].first, next) << "batches follow one another in the instance buffer";
        next += frame.batches[i].count;
    }
    EXPECT_EQ(frame.instances.size(), next);

    // Both colours travel with the boxes in the one batch.
    int redBoxes = 0;
    // The box batch comes first, so its instances are the first 100. Red has 0.8 in its first
    // channel and grey 0.5, so 0.7 separates them; odd numbers are red, which makes 50.
    for (std::size_t i = 0; i < 100; ++i) redBoxes += frame.instances[i].color[0] > 0.7f ? 1 : 0;
    EXPECT_EQ(redBoxes, 50);
    EXPECT_FLOAT_EQ(frame.instances[frame.batches[2].first].material[1], 1.0f) << "the pickup glows";
    EXPECT_FLOAT_EQ(frame.instances[frame.batches[3].first].color[3], 0.4f);

    // The arm: parent turned to face +X and scaled by 2, the shape pushed half a unit along the
    // arm's forward and thinned: its centre is at (1, 2, 10) and its length runs along Y.
    const sdl::MeshInstance& arm = frame.instances[frame.batches[1].first];
    EXPECT_NEAR(arm.model[0][3], 1, 1e-4f);
    EXPECT_NEAR(arm.model[1][3], 2, 1e-4f);
    EXPECT_NEAR(arm.model[2][3], 10, 1e-4f);
    // The length of a model matrix column is how far one unit along that local axis reaches in the
    // world: 1 * 2 along the cylinder and 0.2 * 2 = 0.4 across it.
    const float lengthAxis = std::hypot(arm.model[0][1], arm.model[1][1], arm.model[2][1]);
    const float thinAxis = std::hypot(arm.model[0][0], arm.model[1][0], arm.model[2][0]);
    EXPECT_NEAR(lengthAxis, 2.0f, 1e-4f);
    EXPECT_NEAR(thinAxis, 0.4f, 1e-4f);
    // A normal along the thin local X keeps pointing that way in the world (+X turned to -Z).
    const float nz = arm.normal[2][0];
    // Direction alone is checked, not length. The normals have a matrix of their own because a
    // shape scaled unevenly, here 0.4 against 2, would tilt slanted normals if they went through
    // the model matrix.
    EXPECT_LT(nz, 0);
    EXPECT_NEAR(arm.normal[0][0], 0, 1e-4f);
}

// One frame through the real OpenGL path, on whatever offscreen context the machine has.
class OffscreenWorld : public ::testing::Test {
protected:
    // A skip or failure here still leads to TearDown, possibly with no window or context, which is
    // why the handles start null and are tested there. The renderer is not initialised here; each
    // test does that once the context is current.
    void SetUp() override {
        // Has to be set before SDL_Init, which chooses the video driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
        // Comes before the window because SDL applies the requested GL attributes when the window
        // and context are created.
        sdl::gl::requestContext();
        window_ = SDL_CreateWindow("world", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        // One check covers both failures: without a window no context is attempted, so the pointer
        // is still null.
        if (!context_) GTEST_SKIP() << "no offscreen " << sdl::gl::kInfo.name << " context on this machine";
        SDL_GL_MakeCurrent(window_, context_);
    }
    void TearDown() override {
        // The renderer goes first, since releasing GL objects needs the context they belong to.
        // The context then goes before its window, and SDL itself last.
        renderer_.reset();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    // Takes y from the top like the projection does, while GL counts rows from the bottom: row 0
    // here is GL row 119. It reads the back buffer, where the frame stays because nothing swaps
    // the window, and is meant for the window's own framebuffer; GL_BACK is an error while a
    // framebuffer object is bound.
    std::array<unsigned char, 4> pixel(int x, int yFromTop) {
        std::array<unsigned char, 4> p{};
        glReadBuffer(GL_BACK);
        glReadPixels(x, kH - 1 - yFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }
    static constexpr int kW = 160, kH = 120;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    // Built with the fixture, before any GL context exists, so the constructor must not call GL;
    // that work belongs in init.
    std::unique_ptr<sdl::WorldRenderer> renderer_ = std::make_unique<sdl::WorldRenderer>();
};

TEST_F(OffscreenWorld, ARedBoxAheadFillsTheCentreUnderTheSky) {
    std::string error;
    ASSERT_TRUE(renderer_->init(error)) << error;
    const engine::Color sky{0.25f, 0.5f, 0.75f, 1};
    engine::World world;
    // Filled in while the scene loads, so it may be used only after loadSceneNow has succeeded.
    engine::Camera* camera = nullptr;
    world.registerScene("View", 0, [&](engine::Scene& s) {
        auto& eye = s.create("eye");
        eye.transform().setLocalPosition({0, 1, 0});
        camera = &eye.addComponent<engine::Camera>();
        camera->clearColor = sky;
        auto& sun = s.create("sun").addComponent<engine::DirectionalLight>();
        sun.direction = {0, 0, 1};  // straight from behind the camera onto the box's face
        auto& box = s.create("box");
        box.transform().setLocalPosition({0, 1, 5});
        addShape(box, engine::MeshShape::Box, {0.9f, 0.1f, 0.1f, 1}).size = {2, 2, 2};
        auto& marker = s.create("marker");
        marker.transform().setLocalPosition({2.2f, 1, 5});
        addShape(marker, engine::MeshShape::Box, {0.1f, 0.2f, 0.9f, 1}).size = {0.8f, 0.8f, 0.8f};
    });
    ASSERT_TRUE(world.loadSceneNow("View"));

    ASSERT_TRUE(renderer_->draw(world, kW, kH));
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 3)
        << "two boxes of two colours are one draw in the shadow map and one in view, then the sky (the sun is behind)";
    const auto centre = pixel(kW / 2, kH / 2);
    EXPECT_GT(centre[0], 150);
    EXPECT_LT(centre[1], 80);
    EXPECT_LT(centre[2], 80);
    const auto corner = pixel(1, 1);
    EXPECT_GT(corner[2], 150) << "the sky";
    EXPECT_LT(corner[0], corner[2]);
    // The blue marker is on the camera's right, so it is on the screen's right.
    auto blueIn = [&](int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x) {
            const auto p = pixel(x, kH / 2);
            n += p[2] > 150 && p[0] < 80 && p[1] < 100 ? 1 : 0;  // not the sky
        }
        return n;
    };
    EXPECT_GT(blueIn(kW / 2, kW), 3);
    EXPECT_EQ(blueIn(0, kW / 2), 0);
    // The draw has to put this state back, since whatever is drawn after the world relies on it.
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << "the interface is drawn without depth";
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));

    camera->gameObject().hide();
    // The last frame is still in the buffer with the red box in the centre. Clearing to black
    // first lets the final check tell an untouched buffer from an old picture.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_FALSE(renderer_->draw(world, kW, kH)) << "no camera: the interface alone";
    EXPECT_EQ(renderer_->drawCallsLastFrame(), 0);
    EXPECT_EQ(pixel(kW / 2, kH / 2)[0], 0) << "nothing was drawn";
}

// Two wrong ways of drawing are ruled out. Depth shared with the wall would show red in the
// centre, and no depth test at all could let the grey box paint over the gun.
TEST_F(OffscreenWorld, WhatIsHeldInHandIsDrawnOverAWallItReachesInto) {
    std::string error;
    ASSERT_TRUE(renderer_->init(error)) << error;
    engine::World world;
    world.registerScene("Held", 0, [&](engine::Scene& s) {
        auto& eye = s.create("eye");
        eye.addComponent<engine::Camera>();
        s.create("sun").addComponent<engine::DirectionalLight>().direction = {0, 0, 1};
        // A red wall whose face is 1 m ahead and a green gun whose near face is 0.3 m beyond it;
        // the grey box behind the gun must stay hidden by it.
        auto& wall = s.create("wall");
        // Centred at 1.5 and 1 thick, the wall spans 1 to 2 ahead of the camera at the origin. The
        // gun spans 1.3 to 2.3 and the box behind it starts at 2.1.
        wall.transform().setLocalPosition({0, 0, 1.5f});
        addShape(wall, engine::MeshShape::Box, {0.9f, 0.1f, 0.1f, 1}).size = {8, 8, 1};
        // A child of the camera's object, so its position is in the camera's space, as for
        // something carried.
        auto& gun = s.create("gun", &eye);
        gun.transform().setLocalPosition({0, 0, 1.8f});
        addShape(gun, engine::MeshShape::Box, {0.1f, 0.8f, 0.1f, 1}).inHand = true;
        auto& back = s.create("back", &eye);
        back.transform().setLocalPosition({0, 0, 2.6f});
        addShape(back, engine::MeshShape::Box, {0.5f, 0.5f, 0.5f, 1}).inHand = true;
    });
    ASSERT_TRUE(world.loadSceneNow("Held"));
    ASSERT_TRUE(renderer_->draw(world, kW, kH));
    const auto centre = pixel(kW / 2, kH / 2);
    EXPECT_GT(centre[1], 150) << "the gun, not the wall or the part behind it";
    EXPECT_LT(centre[0], 80);
    const auto side = pixel(5, kH / 2);
    EXPECT_GT(side[0], 150) << "the wall around it";
}

// The frame cache may be drawing into a framebuffer of its own: a scaled world lands in that one,
// stretched over all of it, and leaves it bound, with the window's own buffer untouched.
TEST_F(OffscreenWorld, AScaledWorldIsStretchedOverTheFramebufferThatWasBound) {
    std::string error;
    ASSERT_TRUE(renderer_->init(error)) << error;
    engine::World world;
    world.registerScene("View", 0, [&](engine::Scene& s) {
        s.create("eye").addComponent<engine::Camera>().clearColor = {0.25f, 0.5f, 0.75f, 1};
        auto& box = s.create("box");
        box.transform().setLocalPosition({0, 0, 5});
        auto& shape = addShape(box, engine::MeshShape::Box, {0.7f, 0.05f, 0.05f, 1});
        shape.size = {2, 2, 2};
        shape.material.emissive = true;
    });
    ASSERT_TRUE(world.loadSceneNow("View"));
    // The plain look, whose sky is one flat colour, so the stretch is what the probes see.
    world.renderQuality().materials = false;
    world.renderQuality().shadows = false;
    // Blackens the window's buffer while it is still bound, so that anything the scaled draw puts
    // there by mistake can be seen at the end.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    GLuint target = 0, colour = 0, depth = 0;
    sdl::gl::GenFramebuffers(1, &target);
    sdl::gl::GenRenderbuffers(1, &colour);
    sdl::gl::GenRenderbuffers(1, &depth);
    sdl::gl::BindRenderbuffer(GL_RENDERBUFFER, colour);
    sdl::gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kW, kH);
    sdl::gl::BindRenderbuffer(GL_RENDERBUFFER, depth);
    sdl::gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kW, kH);
    sdl::gl::BindFramebuffer(GL_FRAMEBUFFER, target);
    sdl::gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    sdl::gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    // An incomplete framebuffer would make the draws into it fail with GL errors, so the set-up is
    // checked before the renderer is blamed.
    ASSERT_EQ(sdl::gl::CheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

    ASSERT_TRUE(renderer_->draw(world, kW, kH, 0.5f));
    EXPECT_EQ(renderer_->drawnWidth(), kW / 2);
    EXPECT_EQ(renderer_->drawnHeight(), kH / 2);
    // GL keeps separate bindings for drawing and reading, and both must be restored. If reading
    // were left on another buffer, the probes below would sample the wrong picture.
    GLint drawBound = 0, readBound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBound);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBound);
    EXPECT_EQ(drawBound, static_cast<GLint>(target));
    EXPECT_EQ(readBound, static_cast<GLint>(target));
    // Separate from the fixture's reader because that one selects GL_BACK, which a framebuffer
    // object does not have. This reads whatever is bound, so it relies on the binding checked just
    // above.
    auto read = [](int x, int yFromTop) {
        std::array<unsigned char, 4> p{};
        glReadPixels(x, kH - 1 - yFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    };
    // Sky in all four corners (the stretch reaches every edge), the glowing box in the middle.
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{kW - 1, 0}, std::pair{0, kH - 1}, std::pair{kW - 1, kH - 1}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const auto sky = read(x, y);
        // The clear colour in bytes: 0.25 * 255 = 63.75, 0.5 * 255 = 127.5 and 0.75 * 255 =
        // 191.25. The small margin allows for rounding but not for a corner that the stretch
        // missed, which would not hold the sky's colour.
        EXPECT_NEAR(sky[0], 64, 2);
        EXPECT_NEAR(sky[1], 128, 2);
        EXPECT_NEAR(sky[2], 191, 2);
    }
    const auto centre = read(kW / 2, kH / 2);
    // Brighter than the box's colour alone, which would give about 178 and 13: an emissive
    // material is expected to come out lifted.
    EXPECT_NEAR(centre[0], 235, 3);
    EXPECT_NEAR(centre[1], 36, 3);

    // Must come before the fixture's reader is used again, since it reads the window's back
    // buffer.
    sdl::gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(pixel(kW / 2, kH / 2)[0], 0) << "the window's own buffer was not drawn into";
    // The sky would leave about 191 here, so zero shows that the corner was not touched either.
    EXPECT_EQ(pixel(0, 0)[2], 0);
    // GL holds an error until it is asked for, so this one check also covers the calls made
    // earlier in the test.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // A failed ASSERT above returns before this point; the objects are then released along with
    // the context in TearDown.
    sdl::gl::DeleteFramebuffers(1, &target);
    sdl::gl::DeleteRenderbuffers(1, &colour);
    sdl::gl::DeleteRenderbuffers(1, &depth);
}

}  // namespace
