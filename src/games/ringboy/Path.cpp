/*
 * Searches a list of points for the nearest one and flattens the list to ground coordinates.
 */
#include "games/ringboy/Path.h"

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"

namespace RingBoyGame {

int Path::GetNearestPointId(const glm::vec3& pos) const {
    int nearest = 0;
    float best = 0;
    for (int i = 0; i < GetNumPoints(); ++i) {
        const float d = glm::distance(points[i], pos);
        // The first point is taken whatever its distance, so best needs no large starting value.
        if (i == 0 || d < best) {
            nearest = i;
            best = d;
        }
    }
    return nearest;
}

void Path::Get2DPoints(std::vector<glm::vec2>& res) const {
    res.clear();
    for (const glm::vec3& p : points) {
        // Only here does the node's transform apply; GetNearestPointId compares the points as
        // stored.
        const glm::vec3 world = GetNode()->TransformPoint(p);
        res.emplace_back(world.x, world.z);
    }
}

void Path::Describe(engine::TypeBuilder& t) {
    t.Field<&Path::isLoop>("isLoop").Field<&Path::points>("points");
}

}  // namespace RingBoyGame

ENGINE_REGISTER_COMPONENT(RingBoyGame::Path, "RingBoyGame.Path")
