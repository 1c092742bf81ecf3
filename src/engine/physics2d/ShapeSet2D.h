#pragma once
// Box2D shapes a collider is made of, in its body's space. Only the physics layer's own .cpp files
// include this (it brings Box2D).
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

namespace engine {

struct ShapeSet2D {
    std::vector<b2PolygonShape> polygons;
    std::vector<b2CircleShape> circles;
    std::vector<b2EdgeShape> edges;

    void Clear() {
        polygons.clear();
        circles.clear();
        edges.clear();
    }
    // A closed outline: one convex polygon when it can be, triangles otherwise. False with the reason
    // for an outline Box2D cannot hold (too few points, no area, crossing itself).
    bool AddOutline(std::vector<glm::vec2> outline, std::string& why);
};

inline glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

}  // namespace engine
