#pragma once
// A polyline of points on a node: a guard's patrol route, whose points are world positions as stored,
// or an obstacle's outline, whose points are in the node's frame (the node's scale and turn shape it).
//
//   {"type": "RingBoyGame.Path", "fields": {"isLoop": true, "points": [[1, 0, 1], [5, 0, 1], [5, 0, 4]]}}
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class TypeBuilder;
}

namespace RingBoyGame {

class Path : public engine::Component {
public:
    // --- level data
    bool isLoop = false;             // the last point leads back to the first
    std::vector<glm::vec3> points;

    int GetNumPoints() const { return static_cast<int>(points.size()); }
    const glm::vec3& GetPoint(int id) const { return points[id]; }
    // The point nearest to pos (3D distance), the lower index on a tie; 0 for a path of one point or
    // none.
    int GetNearestPointId(const glm::vec3& pos) const;
    // Clears res, then appends each point carried into the world through the node, as ground (x, z).
    void Get2DPoints(std::vector<glm::vec2>& res) const;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace RingBoyGame
