/*
 * Rebuilds the normals from zero by adding up triangle cross products at their corners and then
 * scaling each sum to unit length.
 */
#include "framework/characters/SpringMesh.h"

namespace Characters {

void SpringMesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0));
    const int count = static_cast<int>(vertices.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // One index out of range drops the whole triangle, before any vertex is read with it.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        // The cross product's length is twice the area, which weights the sum.
        const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        // A zero sum stays zero, since dividing by its length would give NaN.
        const float length = glm::length(n);
        if (length > 0) n /= length;
    }
}

}  // namespace Characters
