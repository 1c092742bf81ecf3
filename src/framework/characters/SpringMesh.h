#pragma once
// The tube mesh a spring draws: positions in the spring's local frame, triangles as index triples.
#include <vector>

#include <glm/glm.hpp>

namespace Characters {

struct SpringMesh {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;  // three vertex indexes per triangle, counter-clockwise seen from outside
    std::vector<glm::vec2> uv;
    std::vector<glm::vec3> normals;  // one per vertex, unit length (zero where no triangle touches it)

    // Each vertex's normal: the area-weighted mean of the triangles around it.
    void RecalculateNormals();
};

}  // namespace Characters
