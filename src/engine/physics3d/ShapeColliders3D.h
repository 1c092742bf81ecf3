#pragma once
// The 3D collider shapes. Sizes are in the node's space: the node's scale stretches a box and a mesh
// along each axis, a sphere by its largest axis, a capsule's length by its axis and its radius by the
// larger of the other two. Setters take effect before the next step or query.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics3d/Collider3D.h"

namespace engine {

class BoxCollider3D : public Collider3D {
public:
    const glm::vec3& Size() const { return size; }  // full edge lengths
    void SetSize(const glm::vec3& value);

    static void Describe(TypeBuilder& t);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, std::string& why) override;
    void AppendLocalTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;

private:
    glm::vec3 size{1};
};

class SphereCollider3D : public Collider3D {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);

    static void Describe(TypeBuilder& t);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, std::string& why) override;
    void AppendLocalTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;

private:
    float radius = 0.5f;
};

enum class Axis3D { X, Y, Z };
const std::vector<std::pair<std::string, int>>& EnumNames(Axis3D);

class CapsuleCollider3D : public Collider3D {
public:
    float Radius() const { return radius; }
    float Height() const { return height; }  // end to end, caps included; at least twice the radius
    Axis3D Direction() const { return direction; }
    void SetSize(float radius, float height);
    void SetDirection(Axis3D value);

    static void Describe(TypeBuilder& t);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, std::string& why) override;
    void AppendLocalTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;

private:
    // The radius and the length of the straight part between the caps at a node scale.
    void Measure(const glm::vec3& scale, float& r, float& straight) const;

    float radius = 0.5f;
    float height = 2;
    Axis3D direction = Axis3D::Y;
};

// A triangle mesh: floors, walls and level geometry. It stands still or moves with a kinematic body; a
// dynamic body cannot carry one (it is refused and logged). Hits on it report the texture coordinate.
class MeshCollider3D : public Collider3D {
public:
    const std::vector<glm::vec3>& Vertices() const { return vertices; }
    const std::vector<int>& Triangles() const { return triangles; }  // three vertex indices a triangle
    const std::vector<glm::vec2>& TextureCoords() const { return uvs; }  // one a vertex, or none
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles, std::vector<glm::vec2> uvs = {});

    // The texture coordinate at a world point on the given triangle, from the vertices' coordinates
    // weighed by where the point lies; {0, 0} without coordinates.
    glm::vec2 TextureCoordAt(int triangle, const glm::vec3& worldPoint) const;

    static void Describe(TypeBuilder& t);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, std::string& why) override;
    void AppendLocalTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;
    bool IsConcave() const override { return true; }

private:
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    std::vector<glm::vec2> uvs;
};

}  // namespace engine
