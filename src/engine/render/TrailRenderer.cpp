/*
 * Ages a node's trail and adds to it at each late update, and describes the component's settings
 * to the type registry under the names used in data.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// Late, so the point is where the node ended up after this frame's movement.
void TrailRenderer::OnLateUpdate() {
    const double now = Time().time;
    // The test is strict: with time 0.5, a point stamped 2.0 is still kept at 2.5 and goes just
    // after.
    std::erase_if(points, [&](const Point& p) { return now - p.stamp > time; });
    if (!emitting) return;
    const glm::vec3 position = GetNode()->Position();
    if (points.empty() || glm::length(position - points.back().position) >= minVertexDistance)
        points.push_back({position, now});
}

void TrailRenderer::Describe(TypeBuilder& t) {
    t.Field<&TrailRenderer::time>("time")
        .Field<&TrailRenderer::width>("width")
        .Field<&TrailRenderer::minVertexDistance>("minVertexDistance")
        .Field<&TrailRenderer::emitting>("emitting")
        .Field<&TrailRenderer::color>("color")
        .Operation<&TrailRenderer::Clear>("Clear");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::TrailRenderer, "TrailRenderer")
