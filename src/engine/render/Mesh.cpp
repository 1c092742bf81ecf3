/*
 * Builds the primitive shapes as indexed triangles. The round shapes about the y axis are stacks
 * of rings: AddRing appends the vertices, StitchRings joins two rings by their first vertex index,
 * and AddCap closes a flat end. Because indices are absolute positions in the vertex list, a
 * builder must know where each ring starts, which is a multiple of slices + 1 as long as rings are
 * added before anything else. Primitive hands out one shared, constant mesh per shape.
 */
#include "engine/render/Mesh.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

// The argument only selects the overload by its type. The numbers must stay equal to the enum's
// values.
const std::vector<std::pair<std::string, int>>& EnumNames(PrimitiveShape) {
    static const std::vector<std::pair<std::string, int>> names{
        {"NONE", 0}, {"BOX", 1}, {"SPHERE", 2}, {"CAPSULE", 3}, {"CYLINDER", 4}, {"PLANE", 5}, {"CONE", 6}};
    return names;
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveShape shape) {
    // All shapes are built on the first call and kept until the program ends. The order must
    // follow PrimitiveShape, since the enum value is the index; a value past the end gives
    // nullptr.
    static const std::shared_ptr<const Mesh> meshes[] = {
        nullptr,
        std::make_shared<const Mesh>(Box()),
        std::make_shared<const Mesh>(Sphere()),
        std::make_shared<const Mesh>(Capsule()),
        std::make_shared<const Mesh>(Cylinder()),
        std::make_shared<const Mesh>(Plane()),
        std::make_shared<const Mesh>(Cone()),
    };
    const auto index = static_cast<size_t>(shape);
    return index < std::size(meshes) ? meshes[index] : nullptr;
}

Mesh Mesh::Box() {
    Mesh mesh;
    // Each face: its normal and two axes spanning it, so that the corners wind the same way on all six.
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // The first axis must not be parallel to the normal, so the top and bottom faces use x and
        // the others y. As v is n cross u, u cross v is n again, and the corners run
        // counter-clockwise seen from outside. For n = (0, 0, 1), v is (-1, 0, 0) and the first
        // corner lands at (0.5, -0.5, 0.5).
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners)
            mesh.vertices.push_back({(n + u * c.x + v * c.y) * 0.5f, n, (c + 1.0f) * 0.5f});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
    }
    return mesh;
}

void Mesh::AddRing(int slices, float y, float r, float ny, float v) {
    // The horizontal part of a unit normal whose y part is ny. The max keeps rounding from putting
    // a negative number under the root when ny is about 1 or -1.
    const float side = std::sqrt(std::max(0.0f, 1 - ny * ny));
    // Runs to slices inclusive: the last vertex repeats the first position with u = 1 instead of
    // 0, so the texture doesn't run backwards across the last slice.
    for (int s = 0; s <= slices; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(slices);
        const glm::vec3 out{std::cos(a), 0, std::sin(a)};
        vertices.push_back({{out.x * r, y, out.z * r},
                            glm::normalize(glm::vec3(out.x * side, ny, out.z * side)),
                            {static_cast<float>(s) / static_cast<float>(slices), v}});
    }
}

void Mesh::StitchRings(std::uint32_t a, std::uint32_t b, int slices) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s) {
        // Two triangles per slice, sharing the diagonal from a + s to b + s + 1. The last slice
        // ends on the doubled seam vertex, so no index has to wrap around.
        for (std::uint32_t i : {a + s, b + s, b + s + 1, a + s, b + s + 1, a + s + 1}) indices.push_back(i);
    }
}

void Mesh::AddCap(int slices, float y, float r, float facing) {
    // The cap has its own rim vertices, because the wall's normals at the same points face
    // sideways. The rim starts at centre + 1, and the last triangle ends at centre + 1 + slices.
    const auto centre = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({{0, y, 0}, {0, facing, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= slices; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(slices);
        vertices.push_back({{std::cos(a) * r, y, std::sin(a) * r},
                            {0, facing, 0},
                            {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s) {
        indices.push_back(centre);
        indices.push_back(centre + 1 + s);
        indices.push_back(centre + 2 + s);
    }
}

Mesh Mesh::Sphere(int slices, int stacks) {
    Mesh mesh;
    for (int t = 0; t <= stacks; ++t) {
        // Rings run from the top pole to the bottom one. The end rings shrink to practically a
        // point but keep slices + 1 vertices, so ring t still starts at t * (slices + 1); with the
        // defaults that is 17 rings of 25 vertices.
        const float polar = glm::pi<float>() * static_cast<float>(t) / static_cast<float>(stacks);
        const float ny = std::cos(polar);
        mesh.AddRing(slices, 0.5f * ny, 0.5f * std::sin(polar), ny, static_cast<float>(t) / static_cast<float>(stacks));
    }
    for (int t = 0; t < stacks; ++t)
        mesh.StitchRings(static_cast<std::uint32_t>(t * (slices + 1)), static_cast<std::uint32_t>((t + 1) * (slices + 1)),
                         slices);
    return mesh;
}

Mesh Mesh::Capsule(int slices, int stacks) {
    Mesh mesh;
    // Two half spheres of radius 0.5 whose centres stand 0.5 above and below the node.
    int rings = 0;
    for (int half = 0; half < 2; ++half) {
        for (int t = 0; t <= stacks; ++t) {
            // The upper half covers angles 0 to 90 degrees and the lower 90 to 180, so both own a
            // ring at the equator. Stitching those two rings makes the straight wall from y = 0.5
            // down to -0.5. With 8 stacks there are 18 rings, and v reaches 17/17 = 1 on the last.
            const float polar = glm::half_pi<float>() * static_cast<float>(t) / static_cast<float>(stacks) +
                                (half ? glm::half_pi<float>() : 0.0f);
            const float ny = std::cos(polar);
            const float centre = half ? -0.5f : 0.5f;
            mesh.AddRing(slices, centre + 0.5f * ny, 0.5f * std::sin(polar), ny,
                         static_cast<float>(rings) / static_cast<float>(2 * stacks + 1));
            ++rings;
        }
    }
    for (int r = 0; r + 1 < rings; ++r)
        mesh.StitchRings(static_cast<std::uint32_t>(r * (slices + 1)), static_cast<std::uint32_t>((r + 1) * (slices + 1)),
                         slices);
    return mesh;
}

Mesh Mesh::Cylinder(int slices) {
    Mesh mesh;
    mesh.AddRing(slices, 1, 0.5f, 0, 0);
    mesh.AddRing(slices, -1, 0.5f, 0, 1);
    // The wall's rings must come first: they are taken to start at vertices 0 and slices + 1.
    mesh.StitchRings(0, static_cast<std::uint32_t>(slices + 1), slices);
    mesh.AddCap(slices, 1, 0.5f, 1);
    mesh.AddCap(slices, -1, 0.5f, -1);
    return mesh;
}

Mesh Mesh::Plane() {
    Mesh mesh;
    const glm::vec2 corners[4] = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    for (const glm::vec2& c : corners) mesh.vertices.push_back({{c.x, 0, c.y}, {0, 1, 0}, (c + 5.0f) / 10.0f});
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

Mesh Mesh::Cone(int slices) {
    Mesh mesh;
    // The side: a tip vertex per slice so every face has its own normal at the tip.
    const float slant = 1.0f / std::sqrt(1.0f + 0.25f);  // length 1, radius 0.5
    for (int s = 0; s <= slices; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(slices);
        const glm::vec3 out{std::cos(a), std::sin(a), 0};
        // Perpendicular to the side: for out = (1, 0, 0) the normal is about (0.894, 0, -0.447),
        // and its dot product with the side's direction (0.5, 0, 1) is 0.
        const glm::vec3 normal = glm::normalize(out * slant + glm::vec3(0, 0, -0.5f * slant));
        const float u = static_cast<float>(s) / static_cast<float>(slices);
        mesh.vertices.push_back({{0, 0, 0}, normal, {u, 0}});
        mesh.vertices.push_back({out * 0.5f + glm::vec3(0, 0, 1), normal, {u, 1}});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s) {
        // Vertices come in pairs, tip then base, so tip + 1 and tip + 3 are the base points of
        // this slice and the next.
        const std::uint32_t tip = 2 * s;
        for (std::uint32_t i : {tip, tip + 1, tip + 3}) mesh.indices.push_back(i);
    }
    // The base disc, facing +z.
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({{0, 0, 1}, {0, 0, 1}, {0.5f, 0.5f}});
    for (int s = 0; s <= slices; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(slices);
        mesh.vertices.push_back({{0.5f * std::cos(a), 0.5f * std::sin(a), 1}, {0, 0, 1},
                                 {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s)
        for (std::uint32_t i : {centre, centre + 1 + s, centre + 2 + s}) mesh.indices.push_back(i);
    return mesh;
}

}  // namespace engine
