// mesh_library.cpp
#include "platform/backend/sdl/mesh_library.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace sdl {
namespace {

using engine::Vec3;

// A flat convex face. The shapes here are convex, so a face whose normal points toward a point
// inside the shape is simply turned round: no hand-kept winding to get wrong.
void addFace(MeshData& mesh, std::vector<Vec3> points, Vec3 inside = {}) {
    // Newell's method: summing over the edges gives a normal twice as long as the polygon's area,
    // and no single corner decides it, so two corners that nearly coincide do no harm.
    Vec3 normal{}, centroid{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec3 a = points[i], b = points[(i + 1) % points.size()];
        normal += Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
        centroid += a;
    }
    // The length is twice the area, so faces under about 5e-8 square units are dropped. The return
    // comes before anything is appended, which leaves the mesh as it was.
    if (normal.lengthSquared() < 1e-14f) return;  // a sliver at a pole
    normal = normal.normalized();
    centroid = centroid / static_cast<float>(points.size());
    // Normal and point order are turned together, so lighting and winding agree. The test needs
    // `inside` to lie off the face's plane: on it, the dot product is zero or rounding noise.
    if (engine::dot(normal, centroid - inside) < 0) {
        normal = -normal;
        std::reverse(points.begin(), points.end());
    }
    // Taken before the new vertices are appended, because indices count from the start of the
    // whole mesh, not of this face.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const Vec3& p : points) mesh.vertices.push_back({{p.x, p.y, p.z}, {normal.x, normal.y, normal.z}});
    // A fan from the first point, which only a convex outline allows: a quad becomes (0,1,2) and
    // (0,2,3).
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
        mesh.indices.push_back(base);
        mesh.indices.push_back(base + i);
        mesh.indices.push_back(base + i + 1);
    }
}

struct ProfilePoint {
    float radius;
    float y;
};

// Turns a profile (bottom to top, radius against height) about Y; a point on the axis closes
// its band with triangles.
MeshData revolve(const std::vector<ProfilePoint>& profile, int segments) {
    MeshData mesh;
    if (segments < 3) segments = 3;
    auto at = [&](ProfilePoint p, int j) {
        // The modulo brings the last step back to angle 0 exactly, so with 12 segments j = 12
        // gives the same point as j = 0 and the seam has no crack.
        const float a = 2.0f * engine::kPi * static_cast<float>(j % segments) / static_cast<float>(segments);
        return Vec3{p.radius * std::cos(a), p.y, p.radius * std::sin(a)};
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const ProfilePoint lo = profile[i], hi = profile[i + 1];
        for (int j = 0; j < segments; ++j) {
            std::vector<Vec3> face;
            face.push_back(at(lo, j));
            // The comparison with zero is exact, so profiles must store a true 0 on the axis; a
            // tiny remainder would add a second, almost identical corner. If both ends are on the
            // axis only two points remain and the band is skipped.
            if (lo.radius > 0) face.push_back(at(lo, j + 1));
            if (hi.radius > 0) face.push_back(at(hi, j + 1));
            face.push_back(at(hi, j));
            if (face.size() >= 3) addFace(mesh, std::move(face));
        }
    }
    return mesh;
}

// Half an ellipse of radii 0.5 (across) and `height` (up), from its equator toward a pole.
void addCap(std::vector<ProfilePoint>& profile, int rings, float centreY, float height, bool up) {
    for (int i = 0; i <= rings; ++i) {
        // The lower cap runs backwards to keep the profile going bottom to top: with 3 rings its
        // angles are 90, 60, 30, 0 degrees, while the upper cap goes 0 to 90.
        const float phi = 0.5f * engine::kPi * static_cast<float>(up ? i : rings - i) / static_cast<float>(rings);
        profile.push_back({0.5f * std::cos(phi), centreY + (up ? 1.0f : -1.0f) * height * std::sin(phi)});
    }
    // In floats cos(pi/2) is a tiny non-zero number, possibly negative, so the pole's radius is
    // set to the exact 0 that revolve tests for.
    if (profile.front().radius < 1e-6f) profile.front().radius = 0;
    if (profile.back().radius < 1e-6f) profile.back().radius = 0;
}

}  // namespace

MeshData unitBox() {
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-0.5f, 0.5f}) {
            std::vector<Vec3> face;
            // The corners go round the square in order, so the outline never crosses itself. Which
            // way round does not matter, since addFace turns the face away from the origin.
            for (auto [u, v] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {
                float c[3];
                c[axis] = side;
                c[(axis + 1) % 3] = u;
                c[(axis + 2) % 3] = v;
                face.push_back({c[0], c[1], c[2]});
            }
            addFace(mesh, std::move(face));
        }
    return mesh;
}

// Three bands: a bottom disc of triangles, a side of quads and a top disc. Repeating radius 0.5 at
// both heights is what makes the side upright.
MeshData unitCylinder(int segments) { return revolve({{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}}, segments); }

MeshData unitSphere(int segments, int rings) {
    if (rings < 2) rings = 2;
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        const float phi = -0.5f * engine::kPi + engine::kPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({i == 0 || i == rings ? 0.0f : 0.5f * std::cos(phi), 0.5f * std::sin(phi)});
    }
    return revolve(profile, segments);
}

MeshData unitCapsule(int segments, int capRings) {
    if (capRings < 1) capRings = 1;
    std::vector<ProfilePoint> profile;
    // The lower cap ends at radius 0.5, y = -0.25 and the upper one starts at radius 0.5, y =
    // 0.25, so joining the lists makes the straight side as one more band.
    addCap(profile, capRings, -0.25f, 0.25f, false);
    std::vector<ProfilePoint> top;
    addCap(top, capRings, 0.25f, 0.25f, true);
    profile.insert(profile.end(), top.begin(), top.end());
    return revolve(profile, segments);
}

MeshData unitCone(int segments) { return revolve({{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, segments); }

MeshData unitWedge() {
    MeshData mesh;
    const Vec3 b0{-0.5f, -0.5f, -0.5f}, b1{0.5f, -0.5f, -0.5f}, b2{0.5f, -0.5f, 0.5f}, b3{-0.5f, -0.5f, 0.5f};
    const Vec3 t0{-0.5f, 0.5f, -0.5f}, t1{0.5f, 0.5f, -0.5f};
    // This is the centroid of the triangular cross-section: (-0.5 - 0.5 + 0.5) / 3 = -1/6 in both
    // y and z.
    const Vec3 inside{0, -1.0f / 6, -1.0f / 6};  // the slope passes through the origin
    addFace(mesh, {b0, b1, b2, b3}, inside);     // floor
    addFace(mesh, {b0, b1, t1, t0}, inside);     // back wall
    addFace(mesh, {t0, t1, b2, b3}, inside);     // slope
    addFace(mesh, {b0, t0, b3}, inside);         // sides
    addFace(mesh, {b1, t1, b2}, inside);
    return mesh;
}

MeshLibrary::MeshLibrary() {
    // In the order of the built-in numbers.
    meshes_.push_back(unitBox());
    meshes_.push_back(unitCylinder());
    meshes_.push_back(unitSphere());
    meshes_.push_back(unitCapsule());
    // Both vectors must have equal length before add runs, since it appends to each and uses one
    // number for both.
    revisions_.assign(meshes_.size(), 1);
    add("Cone", unitCone());
    add("Wedge", unitWedge());
    report = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
}

int MeshLibrary::add(const std::string& name, MeshData mesh) {
    if (auto it = names_.find(name); it != names_.end()) {
        // The number stays the same, so ids already handed out now show the new mesh.
        meshes_[static_cast<std::size_t>(it->second)] = std::move(mesh);
        ++revisions_[static_cast<std::size_t>(it->second)];
        return it->second;
    }
    // Appending may move the vector's storage, so a reference obtained from mesh() must not be
    // kept across a call to add.
    meshes_.push_back(std::move(mesh));
    revisions_.push_back(1);
    const int id = count() - 1;
    names_.emplace(name, id);
    return id;
}

int MeshLibrary::idFor(engine::MeshShape shape, const std::string& name) {
    switch (shape) {
        case engine::MeshShape::Box:
            return kBox;
        case engine::MeshShape::Cylinder:
            return kCylinder;
        case engine::MeshShape::Sphere:
            return kSphere;
        case engine::MeshShape::Capsule:
            return kCapsule;
        case engine::MeshShape::Named:
            break;
    }
    if (auto it = names_.find(name); it != names_.end()) return it->second;
    // The name is marked as reported even when no callback is set. Registering it later still
    // works, because the lookup above comes first.
    if (reported_.insert(name).second && report) report("no mesh named \"" + name + "\": it is drawn as a box");
    return kBox;
}

}  // namespace sdl
