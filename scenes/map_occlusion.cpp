// map_occlusion.cpp: each box corner looks out over the faces that meet at it, and the share of
// the space in front of those faces that is solid within reach is the share of sky it loses.
#include "scenes/map_occlusion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/collider_grid.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics_bounds.h"
#include "platform/engine/render_model.h"

namespace scenes::game_play {

namespace {

using engine::Bounds;
using engine::GameObject;
using engine::MeshRenderer;
using engine::Vec3;

constexpr float kThin = 0.05f;  // decals laid on the ground (patches, cobbles) are thinner
// Trim as thin as a door or a shutter shades nothing round it worth the time it takes.
constexpr float kShadesOthers = 0.1f;
constexpr float kFloorSpan = 30.0f;  // a box this wide both ways is a floor
// How much light a corner loses for the solid share in front of it: a corner on the ground has
// half of its faces' view shut, and keeps 1 - 0.8 / 2 = 0.6 of its light.
constexpr float kStrength = 0.8f;
constexpr float kProbe = 0.02f;  // how far off a face it is tested for being covered
// The length of edge over which the dark of a neighbour at its end may be blended unthinned.
constexpr float kSpread = 8.0f;

struct Box {
    Bounds bounds;
    MeshRenderer* look;
    bool receives;  // gets corner light
    bool shades;    // stops light for the others
};

float axis(const Vec3& v, int a) { return a == 0 ? v.x : (a == 1 ? v.y : v.z); }
float& axis(Vec3& v, int a) { return a == 0 ? v.x : (a == 1 ? v.y : v.z); }

bool squareToTheWorld(const engine::Quat& q) {
    constexpr float kTurned = 1e-4f;
    return std::fabs(q.x) < kTurned && std::fabs(q.y) < kTurned && std::fabs(q.z) < kTurned;
}

Bounds drawnBounds(const GameObject& o, const MeshRenderer& look) {
    const Vec3 scale = o.transform().lossyScale();
    const Vec3 half{std::fabs(look.size.x * scale.x) / 2, std::fabs(look.size.y * scale.y) / 2,
                    std::fabs(look.size.z * scale.z) / 2};
    const Vec3 c =
        o.transform().position() + Vec3{look.centre.x * scale.x, look.centre.y * scale.y, look.centre.z * scale.z};
    return {c - half, c + half};
}

void collect(GameObject& o, std::vector<Box>& out) {
    // A bake over a map baked before starts from open sky, so nothing keeps a stale corner.
    for (MeshRenderer* look : o.getComponents<MeshRenderer>()) look->cornerLight.fill(1);
    if (squareToTheWorld(o.transform().rotation()))
        for (MeshRenderer* look : o.getComponents<MeshRenderer>()) {
            const bool boxLike = look->shape == engine::MeshShape::Box || look->shape == engine::MeshShape::Cylinder;
            if (!boxLike || look->material.emissive || look->inHand) continue;
            const Bounds b = drawnBounds(o, *look);
            const Vec3 size = b.max - b.min;
            // Written so that a size that is not a number counts as thin.
            const float thinnest = std::min({size.x, size.y, size.z});
            if (!(thinnest > kThin)) continue;
            const bool floor = size.x >= kFloorSpan && size.z >= kFloorSpan;
            const bool finite = std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z);
            const bool receives = look->shape == engine::MeshShape::Box && !floor && finite;
            out.push_back({b, look, receives, thinnest > kShadesOthers});
        }
    for (GameObject* child : o.children()) collect(*child, out);
}

// Points in front of a face, as (along one edge, along the other, out from the face) in reaches:
// directions spread evenly over what a face sees (more of them straight out, where more of its
// light comes from), each at three distances. Each direction is paired with its mirror across
// the face's normal, so a flat ground beside the face takes exactly half of them.
struct Sample {
    float u, v, out;
};
constexpr int kDirections = 8;
constexpr std::array<float, 3> kDistances{0.3f, 0.65f, 1.0f};
using Samples = std::array<Sample, kDirections * 2 * kDistances.size()>;

Samples makeSamples() {
    Samples s{};
    std::size_t n = 0;
    constexpr float kGoldenAngle = 2.39996323f;
    for (int i = 0; i < kDirections; ++i) {
        const float share = (static_cast<float>(i) + 0.5f) / kDirections;
        const float across = std::sqrt(share), out = std::sqrt(1 - share);
        const float turn = kGoldenAngle * static_cast<float>(i);
        for (float mirror : {1.0f, -1.0f})
            for (float d : kDistances)
                s[n++] = {mirror * across * std::cos(turn) * d, mirror * across * std::sin(turn) * d, out * d};
    }
    return s;
}

// Corner 0 is the box's -x -y -z corner, then x counts fastest, then y, then z.
Vec3 cornerOf(const Bounds& box, int corner) {
    return {corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y, corner & 4 ? box.max.z : box.min.z};
}

// The first of `near` that `p` is inside, or null.
const Bounds* solidAt(const std::vector<const Bounds*>& near, Vec3 p) {
    for (const Bounds* b : near)
        if (b->contains(p)) return b;
    return nullptr;
}

bool outside(const Bounds& box, Vec3 p, int a) {
    return axis(p, a) < axis(box.min, a) || axis(p, a) > axis(box.max, a);
}

Bounds grown(const Bounds& b, float by) { return {b.min - Vec3{by, by, by}, b.max + Vec3{by, by, by}}; }

// The solid things near a box, and of those the few near one point.
struct Neighbours {
    std::vector<const Bounds*> ofBox, ofPoint;
    const std::vector<const Bounds*>& near(Vec3 p) {
        const Bounds around = grown({p, p}, kOcclusionReach);
        ofPoint.clear();
        for (const Bounds* b : ofBox)
            if (b->overlaps(around)) ofPoint.push_back(b);
        return ofPoint;
    }
};

// One face of the box where it leaves a corner: how much of it there is seen (its area by the
// share of it not lying against something), and the share of its view that is shut.
struct FaceView {
    float seen = 0, shut = 0;
};

// A face with none of it seen by the corner is looked out from only when `unseenToo`.
FaceView faceView(const Bounds& box, Vec3 corner, const std::array<float, 3>& sign, int a, Neighbours& neighbours,
                  const Samples& samples, bool unseenToo) {
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    const float sa = sign[static_cast<std::size_t>(a)], sb = sign[static_cast<std::size_t>(b)],
                sc = sign[static_cast<std::size_t>(c)];
    const Vec3 size = box.max - box.min;
    const float lengthB = axis(size, b), lengthC = axis(size, c);
    auto onFace = [&](float u, float v) {  // u, v back along the face's edges from the corner
        Vec3 p = corner;
        axis(p, b) -= sb * u;
        axis(p, c) -= sc * v;
        return p;
    };
    // Whether the face lies against something (a crate's bottom on the ground, a wall's end in
    // another wall, a house's top under its roof), on a few points from the corner to its middle.
    // The view is taken from the open point nearest the corner: where a wall's end is buried in a
    // tower, what is seen of it starts past the tower.
    constexpr std::array<float, 3> kAlong{0, 0.25f, 0.5f};
    int open = 0;
    Vec3 from = corner;
    int nearest = 99;
    for (std::size_t i = 0; i < kAlong.size(); ++i)
        for (std::size_t j = 0; j < kAlong.size(); ++j) {
            const Vec3 p = onFace(std::max(kProbe, kAlong[i] * lengthB), std::max(kProbe, kAlong[j] * lengthC));
            Vec3 probe = p;
            axis(probe, a) += sa * kProbe;
            if (solidAt(neighbours.ofBox, probe)) continue;
            ++open;
            const int steps = static_cast<int>(i + j);
            if (steps < nearest) {
                nearest = steps;
                from = i == 0 && j == 0 ? corner : p;
            }
        }
    FaceView view;
    view.seen = lengthB * lengthC * static_cast<float>(open) / static_cast<float>(kAlong.size() * kAlong.size());
    if (open == 0 && !unseenToo) return view;
    // A corner's light is blended along the whole of the edges leaving it, so the dark of
    // something past the end of a long edge (a wall running into a tower) is thinned by how
    // little of the edge it runs along, or the whole wall would darken toward the joint. The
    // ground runs along all of it.
    auto thinned = [&](const Bounds& by, Vec3 p, int e) {
        if (!outside(box, p, e)) return 1.0f;
        const float along =
            std::max(0.0f, std::min(axis(by.max, e), axis(box.max, e)) - std::max(axis(by.min, e), axis(box.min, e)));
        return std::min(1.0f, (kSpread + along) / axis(size, e));
    };
    const auto& near = neighbours.near(from);
    float shut = 0;
    Vec3 out{}, alongB{}, alongC{};
    axis(out, a) = sa * kOcclusionReach;
    axis(alongB, b) = kOcclusionReach;
    axis(alongC, c) = kOcclusionReach;
    for (const Sample& s : samples) {
        const Vec3 p = from + out * s.out + alongB * s.u + alongC * s.v;
        if (const Bounds* by = solidAt(near, p)) shut += thinned(*by, p, b) * thinned(*by, p, c);
    }
    view.shut = shut / static_cast<float>(samples.size());
    return view;
}

float cornerLight(const Bounds& box, int corner, Neighbours& neighbours, const Samples& samples) {
    const std::array<float, 3> sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
    const Vec3 at = cornerOf(box, corner);
    float seenShut = 0, seen = 0;
    for (int a = 0; a < 3; ++a) {
        const FaceView view = faceView(box, at, sign, a, neighbours, samples, false);
        seenShut += view.shut * view.seen;
        seen += view.seen;
    }
    float shut = seen > 0 ? seenShut / seen : 0;
    // A corner with every face against something by it is seen only from further along its
    // faces: it takes the mean of all three views.
    if (seen == 0)
        for (int a = 0; a < 3; ++a) shut += faceView(box, at, sign, a, neighbours, samples, true).shut / 3;
    return std::clamp(1 - kStrength * shut, kDarkestCorner, 1.0f);
}

}  // namespace

void bakeCornerLight(GameObject& map) {
    static const Samples samples = makeSamples();
    std::vector<Box> boxes;
    collect(map, boxes);
    std::vector<Bounds> all;
    all.reserve(boxes.size());
    for (const Box& b : boxes) all.push_back(b.bounds);
    engine::ColliderGrid grid;
    grid.rebuild(all);
    std::vector<std::uint32_t> slots;
    Neighbours neighbours;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!boxes[i].receives) continue;
        const Bounds& box = boxes[i].bounds;
        const Bounds reach = grown(box, kOcclusionReach);
        grid.near(reach, slots, false);
        neighbours.ofBox.clear();
        for (std::uint32_t j : slots)
            if (j != i && boxes[j].shades && all[j].overlaps(reach)) neighbours.ofBox.push_back(&all[j]);
        for (int corner = 0; corner < 8; ++corner)
            boxes[i].look->cornerLight[static_cast<std::size_t>(corner)] =
                cornerLight(box, corner, neighbours, samples);
    }
}

}  // namespace scenes::game_play
