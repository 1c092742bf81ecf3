#pragma once
// Triangles for the 3D renderer: the primitives levels build from (box, sphere, capsule, cylinder,
// plane, cone) and meshes that game code builds and changes (view cones, trails of its own).
// Positions are in the node's space; each primitive fits a unit box around the node, like a
// one-metre cube, so a node's scale sizes it.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class PrimitiveShape { NONE, BOX, SPHERE, CAPSULE, CYLINDER, PLANE, CONE };
const std::vector<std::pair<std::string, int>>& EnumNames(PrimitiveShape);

class Mesh {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;  // unit
        glm::vec2 uv;
    };

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, three per face

    // Bumped by the code that changes a mesh after it was first drawn, so the renderer uploads it again.
    std::uint64_t Revision() const { return revision; }
    void MarkChanged() { ++revision; }

    // The shared mesh of a primitive; nullptr for NONE. Sizes: the box, sphere and capsule fill the unit
    // cube (the capsule and cylinder stand along y, 1 wide, the capsule 2 tall like the cylinder); the
    // plane is 10 x 10 units on x and z facing +y; the cone opens along +z from its tip at the origin,
    // 1 long and 1 wide at its base.
    static std::shared_ptr<const Mesh> Primitive(PrimitiveShape shape);

    static Mesh Box();
    static Mesh Sphere(int slices = 24, int stacks = 16);
    static Mesh Capsule(int slices = 24, int stacks = 8);
    static Mesh Cylinder(int slices = 24);
    static Mesh Plane();
    static Mesh Cone(int slices = 24);

private:
    // A ring of slices around the y axis at height y and radius r, normals given by ny (the part of the
    // normal along y); v is the texture row.
    void AddRing(int slices, float y, float r, float ny, float v);
    // Triangles between ring a and ring b (each slices + 1 vertices, the seam doubled).
    void StitchRings(std::uint32_t a, std::uint32_t b, int slices);
    // A flat disc at height y facing up (+1) or down (-1).
    void AddCap(int slices, float y, float r, float facing);

    std::uint64_t revision = 0;
};

}  // namespace engine
