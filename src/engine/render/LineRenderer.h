#pragma once
// A polyline through world points (aim guides, ropes), drawn with one width and colour.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class TypeBuilder;

class LineRenderer : public Component {
public:
    std::vector<glm::vec3> positions;  // world points, in drawing order; fewer than 2 draw nothing
    float width = 0.1f;                // world units
    glm::vec4 color{1, 1, 1, 1};       // RGBA, 0..1

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // Grows or shrinks the line; new points start at the origin.
    void SetPositionCount(int count);
    // Ignored outside 0..PositionCount()-1.
    void SetPosition(int index, const glm::vec3& position);

    static void Describe(TypeBuilder& t);
};

}  // namespace engine
