/*
 * Turns box, sphere, capsule and mesh settings into Bullet shapes and into plain triangle lists.
 * MakeShape applies the node's scale and returns null, with the reason in why, when the settings
 * give no usable shape. AppendLocalTriangles leaves the scale out and appends to lists that may
 * already hold other geometry, so indices are offset by the vertices present. Neither route adds
 * the collider's centre. The setters store their values unchecked and call ShapeChanged; problems
 * come to light in MakeShape.
 */
#include "engine/physics3d/ShapeColliders3D.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/constants.hpp>

#include "engine/physics3d/BulletMath3D.h"

namespace engine {

namespace {

constexpr float MIN_SIZE = 1e-4f;  // units; anything thinner is no shape
constexpr float MARGIN = 0.04f;    // Bullet's default collision margin

// Works on absolute values, so a mirrored (negative) scale counts by its size.
float Largest(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// Appends a capsule of radius r whose straight part is `straight` long along the axis, as rings of
// vertices from the bottom cap to the top; every triangle's front (counter-clockwise) faces out. A
// sphere is a capsule without a straight part.
void AppendCapsule(float r, float straight, Axis3D axis, std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    constexpr int SLICES = 8, STACKS = 6;  // STACKS even: the equator is a ring, where the halves part
    const int base = static_cast<int>(vertices.size());
    int rings = 0;
    // Adds one ring at latitude theta, moved by lift along Y. At the poles its eight vertices fall
    // together, which leaves one triangle of each quad there without area.
    auto ring = [&](float theta, float lift) {
        for (int j = 0; j < SLICES; ++j) {
            const float phi = glm::two_pi<float>() * static_cast<float>(j) / SLICES;
            vertices.emplace_back(r * std::cos(theta) * std::cos(phi), r * std::sin(theta) + lift,
                                  r * std::cos(theta) * std::sin(phi));
        }
        ++rings;
    };
    for (int i = 0; i <= STACKS; ++i) {
        // Runs from -pi/2 at i = 0 through 0 at i = 3 to pi/2 at i = 6. A sphere gets 7 rings (56
        // vertices), a capsule with a straight part 8 (64 vertices).
        const float theta = glm::pi<float>() * (static_cast<float>(i) / STACKS - 0.5f);
        if (i == STACKS / 2 && straight > 0) {
            // The equator twice, once for each half: the straight side joins them.
            ring(theta, -0.5f * straight);
            ring(theta, 0.5f * straight);
        } else {
            ring(theta, (i < STACKS / 2 ? -0.5f : 0.5f) * straight);
        }
    }
    for (int i = 0; i + 1 < rings; ++i)
        for (int j = 0; j < SLICES; ++j) {
            // a and c are neighbours on one ring, b and d lie above them on the next. The modulo
            // closes the ring: for j = 7, c is the vertex at j = 0.
            const int a = base + i * SLICES + j, c = base + i * SLICES + (j + 1) % SLICES;
            const int b = a + SLICES, d = c + SLICES;
            indices.insert(indices.end(), {a, b, c, c, b, d});
        }
    if (axis == Axis3D::Y) return;
    // Starts at base so that geometry already in the list stays put. Both mappings are pure
    // rotations, not mirrorings, so the triangles keep facing out; for X, the top (0, 1, 0) goes
    // to (1, 0, 0).
    for (size_t v = static_cast<size_t>(base); v < vertices.size(); ++v) {
        const glm::vec3 p = vertices[v];
        vertices[v] = axis == Axis3D::X ? glm::vec3(p.y, -p.x, p.z) : glm::vec3(p.x, -p.z, p.y);
    }
}

// A triangle mesh shape that owns the triangles it reads.
class MeshShape : public btBvhTriangleMeshShape {
public:
    // The base class is initialised first, so it gets the raw pointer before the parameter is
    // moved into the member.
    explicit MeshShape(std::unique_ptr<btTriangleMesh> triangles)
        : btBvhTriangleMeshShape(triangles.get(), true), triangles(std::move(triangles)) {}

private:
    // Bullet's shape only points at the mesh, so the mesh has to live as long as the shape does.
    std::unique_ptr<btTriangleMesh> triangles;
};

}  // namespace

// ---------------------------------------------------------------- box

void BoxCollider3D::Describe(TypeBuilder& t) {
    Collider3D::Describe(t);
    t.Field<&BoxCollider3D::size>("size");
}

void BoxCollider3D::SetSize(const glm::vec3& value) {
    size = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider3D::MakeShape(const glm::vec3& scale, std::string& why) {
    // Half extents, as Bullet wants them: a size of (1, 2, 0.1) at scale (2, -1, 1) gives (1, 1,
    // 0.05). The minimum is therefore compared with half the thickness.
    const glm::vec3 half = glm::abs(size * scale) * 0.5f;
    const float thinnest = std::min({half.x, half.y, half.z});
    if (thinnest < MIN_SIZE) {
        why = "the box is too small";
        return nullptr;
    }
    // In the example above the thinnest half extent, 0.05, is below 0.16, so the margin becomes
    // 0.0125. At exactly 0.16 a quarter is 0.04, so the margin does not jump at the limit.
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet keeps its margin inside the box; a thin box keeps a margin that fits it.
    if (thinnest < 4 * MARGIN) box->setMargin(thinnest * 0.25f);
    return box;
}

void BoxCollider3D::AppendLocalTriangles(std::vector<glm::vec3>& out, std::vector<int>& indices) const {
    const glm::vec3 half = size * 0.5f;
    // Each face from its outward normal n and two edges u, v with u x v = n.
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[a] * sign;
            // Only u takes the sign: flipping v as well would leave u x v unchanged and turn the
            // negative faces inwards. For a = 0 and sign -1, (0, -1, 0) x (0, 0, 1) = (-1, 0, 0),
            // which is n.
            const glm::vec3 u = axes[(a + 1) % 3] * sign, v = axes[(a + 2) % 3];
            const glm::vec3 c = n * half, du = u * half, dv = v * half;
            const int base = static_cast<int>(out.size());
            out.insert(out.end(), {c - du - dv, c + du - dv, c + du + dv, c - du + dv});
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
}

// ---------------------------------------------------------------- sphere

void SphereCollider3D::Describe(TypeBuilder& t) {
    Collider3D::Describe(t);
    t.Field<&SphereCollider3D::radius>("radius");
}

void SphereCollider3D::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider3D::MakeShape(const glm::vec3& scale, std::string& why) {
    // A Bullet sphere cannot be stretched, so the largest scale wins: radius 0.5 at scale (1, 3,
    // 2) gives 1.5.
    const float r = radius * Largest(scale);
    // Written as a negated test so that a NaN radius is refused along with small and negative
    // ones.
    if (!(r >= MIN_SIZE)) {
        why = "the radius is too small";
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

void SphereCollider3D::AppendLocalTriangles(std::vector<glm::vec3>& out, std::vector<int>& indices) const {
    AppendCapsule(radius, 0, Axis3D::Y, out, indices);
}

// ---------------------------------------------------------------- capsule

const std::vector<std::pair<std::string, int>>& EnumNames(Axis3D) {
    static const std::vector<std::pair<std::string, int>> names = {
        {"X", static_cast<int>(Axis3D::X)}, {"Y", static_cast<int>(Axis3D::Y)}, {"Z", static_cast<int>(Axis3D::Z)}};
    return names;
}

void CapsuleCollider3D::Describe(TypeBuilder& t) {
    Collider3D::Describe(t);
    t.Field<&CapsuleCollider3D::radius>("radius")
        .Field<&CapsuleCollider3D::height>("height")
        .Field<&CapsuleCollider3D::direction>("direction");
}

void CapsuleCollider3D::SetSize(float newRadius, float newHeight) {
    radius = newRadius;
    height = newHeight;
    ShapeChanged();
}

void CapsuleCollider3D::SetDirection(Axis3D value) {
    direction = value;
    ShapeChanged();
}

// The height includes both caps, and the radius grows with the larger of the two scales across the
// axis. Along Y, radius 0.5 and height 2 at scale (1, 2, 3) give r = 1.5 and straight = 4 - 3 = 1.
// A height shorter than the two caps gives straight = 0, a sphere.
void CapsuleCollider3D::Measure(const glm::vec3& scale, float& r, float& straight) const {
    const glm::vec3 s = glm::abs(scale);
    const int axis = static_cast<int>(direction);
    r = radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    straight = std::max(0.0f, height * s[axis] - 2 * r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider3D::MakeShape(const glm::vec3& scale, std::string& why) {
    float r = 0, straight = 0;
    Measure(scale, r, straight);
    if (!(r >= MIN_SIZE)) {
        why = "the radius is too small";
        return nullptr;
    }
    // Bullet's capsule height is the distance between the cap centres, which is straight and not
    // the full height. The plain capsule class stands along Y.
    switch (direction) {
        case Axis3D::X: return std::make_unique<btCapsuleShapeX>(r, straight);
        case Axis3D::Z: return std::make_unique<btCapsuleShapeZ>(r, straight);
        case Axis3D::Y: break;
    }
    return std::make_unique<btCapsuleShape>(r, straight);
}

void CapsuleCollider3D::AppendLocalTriangles(std::vector<glm::vec3>& out, std::vector<int>& indices) const {
    float r = 0, straight = 0;
    Measure(glm::vec3(1), r, straight);
    AppendCapsule(r, straight, direction, out, indices);
}

// ---------------------------------------------------------------- mesh

void MeshCollider3D::Describe(TypeBuilder& t) {
    Collider3D::Describe(t);
    t.Field<&MeshCollider3D::vertices>("vertices")
        .Field<&MeshCollider3D::triangles>("triangles")
        .Field<&MeshCollider3D::uvs>("uvs");
}

void MeshCollider3D::SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles,
                             std::vector<glm::vec2> newUvs) {
    // All three lists are replaced before ShapeChanged, since MakeShape checks them against each
    // other.
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    uvs = std::move(newUvs);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider3D::MakeShape(const glm::vec3& scale, std::string& why) {
    if (triangles.empty() || triangles.size() % 3 != 0) {
        why = "triangles: expected three vertex indices a triangle, got " + std::to_string(triangles.size());
        return nullptr;
    }
    if (!uvs.empty() && uvs.size() != vertices.size()) {
        why = "uvs: " + std::to_string(uvs.size()) + " texture coordinates for " + std::to_string(vertices.size()) +
              " vertices";
        return nullptr;
    }
    // Only the largest component counts, so a mesh may be flattened along one or two axes.
    if (Largest(scale) < MIN_SIZE) {
        why = "the node's scale is 0";
        return nullptr;
    }
    // The arguments choose 32-bit indices and vertices of three components.
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    for (size_t i = 0; i < triangles.size(); i += 3) {
        for (size_t k = 0; k < 3; ++k) {
            const int v = triangles[i + k];
            // The sign is tested before the cast, which would turn -1 into a huge index. With 4
            // vertices, the triangle {0, 1, 5} fails as "triangles[2]: no vertex 5"; the
            // unfinished mesh is freed on return.
            if (v < 0 || static_cast<size_t>(v) >= vertices.size()) {
                why = "triangles[" + std::to_string(i + k) + "]: no vertex " + std::to_string(v);
                return nullptr;
            }
        }
        // Not welded: Bullet then numbers its triangles as this list does, which ray hits report.
        mesh->addTriangle(ToBullet(vertices[triangles[i]]), ToBullet(vertices[triangles[i + 1]]),
                          ToBullet(vertices[triangles[i + 2]]), false);
    }
    // The mesh must be complete by now, because the constructor builds Bullet's search tree from
    // its triangles.
    auto shape = std::make_unique<MeshShape>(std::move(mesh));
    shape->setLocalScaling(ToBullet(scale));
    return shape;
}

void MeshCollider3D::AppendLocalTriangles(std::vector<glm::vec3>& out, std::vector<int>& indices) const {
    const int base = static_cast<int>(out.size());
    out.insert(out.end(), vertices.begin(), vertices.end());
    // With 8 vertices already in out, index 2 becomes 10.
    for (int i : triangles) indices.push_back(base + i);
}

glm::vec2 MeshCollider3D::TextureCoordAt(int triangle, const glm::vec3& worldPoint) const {
    const size_t first = static_cast<size_t>(triangle) * 3;
    // The sign test comes before first is used, since a negative triangle wraps in the cast. With
    // 6 indices, triangle 1 ends at index 5 and is accepted, while triangle 2 would need index 8
    // and gives (0, 0). Vertex indices and the uvs count are not checked here; they must be as
    // MakeShape demands.
    if (uvs.empty() || triangle < 0 || first + 2 >= triangles.size()) return {0, 0};
    const Node* node = GetNode();
    const int i0 = triangles[first], i1 = triangles[first + 1], i2 = triangles[first + 2];
    // The corners go to world space, centre included, because the point is given there.
    const glm::vec3 a = node->TransformPoint(vertices[i0] + Center());
    const glm::vec3 b = node->TransformPoint(vertices[i1] + Center());
    const glm::vec3 c = node->TransformPoint(vertices[i2] + Center());
    // Barycentric weights of the point's projection on the triangle's plane.
    const glm::vec3 e0 = b - a, e1 = c - a, p = worldPoint - a;
    const float d00 = glm::dot(e0, e0), d01 = glm::dot(e0, e1), d11 = glm::dot(e1, e1);
    const float d20 = glm::dot(p, e0), d21 = glm::dot(p, e1);
    const float det = d00 * d11 - d01 * d01;
    // det is the squared area of the parallelogram on e0 and e1. Near 0 the triangle has collapsed
    // to a line or point, and dividing would blow up, so the first corner answers.
    if (std::abs(det) < 1e-12f) return uvs[i0];
    // v weighs corner b, w corner c, and the rest goes to a. For a = (0, 0, 0), b = (2, 0, 0), c =
    // (0, 0, 2) and the point (1, 0, 0.5), det is 16, v = 8/16 = 0.5 and w = 4/16 = 0.25, leaving
    // 0.25 for a. The weights are not clamped, so a point outside the triangle extrapolates.
    const float v = (d11 * d20 - d01 * d21) / det;
    const float w = (d00 * d21 - d01 * d20) / det;
    return uvs[i0] * (1 - v - w) + uvs[i1] * v + uvs[i2] * w;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::BoxCollider3D, "BoxCollider3D")
ENGINE_REGISTER_COMPONENT(engine::SphereCollider3D, "SphereCollider3D")
ENGINE_REGISTER_COMPONENT(engine::CapsuleCollider3D, "CapsuleCollider3D")
ENGINE_REGISTER_COMPONENT(engine::MeshCollider3D, "MeshCollider3D")
