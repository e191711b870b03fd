// mesh_library.h: the unit shapes the world is built from, made in code: flat-shaded, low poly,
// each fitting the box -0.5..0.5 so a renderer's size is simply its scale.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/render_model.h"

namespace sdl {

struct MeshVertex {
    float position[3];
    float normal[3];
};

// Triangles wound so that the cross product of (b - a) and (c - a) points out of the shape.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Every face gets its own vertices: the low-poly look is one normal per face. Segment counts
// that are a multiple of four keep the widest ring touching all four sides of the unit box.
MeshData unitBox();
MeshData unitCylinder(int segments = 12);  // along Y
MeshData unitSphere(int segments = 12, int rings = 6);
MeshData unitCapsule(int segments = 12, int capRings = 3);  // along Y; each cap a quarter of the height
MeshData unitCone(int segments = 12);                       // base at -0.5, tip at +0.5 on Y
MeshData unitWedge();                                       // a ramp: full height at -Z, none at +Z

// The meshes a frame may draw, by number. The four shapes come first; named meshes are
// registered by the code that builds them, and a name nobody registered is drawn as a box and
// reported once.
class MeshLibrary {
public:
    enum : int { kBox = 0, kCylinder, kSphere, kCapsule, kBuiltInCount };

    MeshLibrary();
    // Replaces a mesh of the same name.
    int add(const std::string& name, MeshData mesh);
    int idFor(engine::MeshShape shape, const std::string& name);
    const MeshData& mesh(int id) const { return meshes_[static_cast<std::size_t>(id)]; }
    // Bumped whenever a mesh is replaced, so an uploaded copy knows it is stale.
    unsigned revision(int id) const { return revisions_[static_cast<std::size_t>(id)]; }
    int count() const { return static_cast<int>(meshes_.size()); }
    // Where an unknown name is reported; by default standard error.
    std::function<void(const std::string&)> report;

private:
    std::vector<MeshData> meshes_;
    std::vector<unsigned> revisions_;
    std::map<std::string, int, std::less<>> names_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace sdl
