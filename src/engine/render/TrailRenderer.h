#pragma once
// A fading ribbon behind a moving node (thrown items, swipes). It records where the node has been
// and forgets points older than `time`.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class TypeBuilder;

class TrailRenderer : public Component {
public:
    float time = 0.5f;               // seconds of game time a point stays in the trail
    float width = 0.1f;              // world units at the node's end
    float minVertexDistance = 0.1f;  // world units the node moves before a new point is recorded
    bool emitting = true;            // false: no new points, the old ones still fade
    glm::vec4 color{1, 1, 1, 1};     // RGBA 0..1 at the node's end; it fades out toward the oldest point

    struct Point {
        glm::vec3 position;  // world
        double stamp;        // the world's scaled time when recorded
    };
    // Oldest first; the last is where the node was at the latest late update.
    const std::vector<Point>& Points() const { return points; }
    // Forgets the trail, for a node that jumps (taken from a pool, reset to its start).
    void Clear() { points.clear(); }

    void OnLateUpdate() override;
    void OnDisable() override { Clear(); }

    static void Describe(TypeBuilder& t);

private:
    std::vector<Point> points;
};

}  // namespace engine
