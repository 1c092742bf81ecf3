#pragma once
// A guard's view cone: what the guard sees of the level from where its node stands, cut to the cone of
// viewAngle degrees around the node's forward, drawn as a flat fan, and asked whether a point is seen.
//
// The guard calls UpdateVisibility once a frame after its own rules, which therefore read the view of
// the frame before; until the first update nothing is in sight. The fan reaches out to the walls and no
// farther than viewRange, where the guard stops seeing; its texture coordinates are the offset from the
// eye over viewRange.
//
//   {"type": "RingBoyGame.FieldOfView", "fields": {"viewMeshFilter": "#cone"}}
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "games/ringboy/VisibleArc.h"

namespace engine {
class Mesh;
class MeshFilter;
class TypeBuilder;
}  // namespace engine

namespace RingBoyGame {

class VisibilityChecker;

class FieldOfView : public engine::Component {
public:
    // Cones at least this wide see all around: their arcs are kept whole.
    static constexpr double FULL_CIRCLE = 359.99999;
    // The widest piece of angle one triangle of the fan spans where the view range cuts it.
    static constexpr double RANGE_STEP = 4;

    // --- level data
    engine::Ref<engine::MeshFilter> viewMeshFilter;  // shows viewMesh; may be absent (nothing drawn)

    // --- state
    std::shared_ptr<engine::Mesh> viewMesh;  // made with the component, refilled every update
    float viewAngle = 0;                     // degrees, set by the guard
    float viewRange = 0;                     // ground units, set by the guard
    std::vector<VisibleArc> visibleArcs;     // the latest update's arcs, cut to the cone, by start angle
    std::shared_ptr<VisibilityChecker> visibilityChecker;  // the level's map, set by the guard
    glm::vec2 origin{0};                     // the eye at the latest update: the node's ground point
    double direction = 0;                    // the facing then: the angle of the node's forward
    double sinAngle = 0, cosAngle = 1;       // of 90 - direction: world offsets into the node's frame

    void Init(std::shared_ptr<VisibilityChecker> checker, float angle, float range);
    // Sees again from the node's present place and facing and rebuilds the mesh. Nothing without a map.
    void UpdateVisibility();
    // Whether a point at this angle (degrees, same convention as the arcs) and ground distance from the
    // eye is seen: within viewRange and not behind the wall of the arc at that angle.
    bool IsInView(float angle, float distance) const;
    // Empties the mesh.
    void Clear();
    // Cuts visibleArcs to the cone of `angle` degrees around `direction` and fills mesh with the fan.
    void SetupMesh(engine::Mesh& mesh, float angle, float range);

    void OnCreate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    // Keeps the part of arc within [lo, hi], if wider than the tolerance, in clipped.
    void ClipInto(const VisibleArc& arc, double lo, double hi);
    // The fan's triangles over one arc, cut at range.
    void AddFan(engine::Mesh& mesh, const VisibleArc& arc, float range) const;
    uint32_t AddVertex(engine::Mesh& mesh, glm::vec2 worldPoint, float range) const;

    std::vector<VisibleArc> clipped;  // scratch of SetupMesh, swapped with visibleArcs
};

}  // namespace RingBoyGame
