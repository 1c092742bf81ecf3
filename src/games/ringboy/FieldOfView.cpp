/*
 * Turns the level map's arcs of visible wall into a cone that can be both drawn and queried.
 * UpdateVisibility takes the eye and the facing from the node, fetches the arcs around that point
 * and passes on to SetupMesh, which cuts them to the cone and builds the triangles. The cut
 * replaces visibleArcs, so IsInView answers from the same arcs the mesh was built from. Init has
 * to supply the map first.
 */
#include "games/ringboy/FieldOfView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "framework/helpers/MathUtils.h"
#include "games/ringboy/VisibilityChecker.h"

namespace RingBoyGame {

namespace {

// Serves as tolerance for angles in degrees and for distances in ground units alike.
constexpr double EPS = Helpers::MathUtils::EPSILON;

glm::vec2 Ground(const glm::vec3& v) { return {v.x, v.z}; }

// Unit vector on the ground: 0 degrees is +x, 90 degrees is +z.
glm::dvec2 DirectionAt(double degrees) {
    const double r = glm::radians(degrees);
    return {std::cos(r), std::sin(r)};
}

}  // namespace

void FieldOfView::OnCreate() {
    viewMesh = std::make_shared<engine::Mesh>();
    if (viewMeshFilter) viewMeshFilter->SetMesh(viewMesh);
}

void FieldOfView::Init(std::shared_ptr<VisibilityChecker> checker, float angle, float range) {
    visibilityChecker = std::move(checker);
    viewAngle = angle;
    viewRange = range;
}

void FieldOfView::UpdateVisibility() {
    if (!visibilityChecker) return;
    const engine::Node* node = GetNode();
    origin = Ground(node->Position());
    const glm::vec3 forward = node->Forward();
    direction = Helpers::MathUtils::GetNormalizeAngleDouble(glm::dvec2(forward.x, forward.z));
    visibilityChecker->GetVisibility(origin, visibleArcs);
    // More than drawing: this call also narrows visibleArcs to the cone, which IsInView relies on.
    if (viewMesh) SetupMesh(*viewMesh, viewAngle, viewRange);
}

bool FieldOfView::IsInView(float angle, float distance) const {
    if (visibleArcs.empty() || double(viewRange) + EPS < distance) return false;
    const double a = angle;
    int lo = 0, hi = static_cast<int>(visibleArcs.size()) - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const VisibleArc& arc = visibleArcs[mid];
        if (arc.angleRange.x - EPS > a) {
            hi = mid - 1;
        } else if (arc.angleRange.y + EPS >= a) {
            // The match allows EPS on either side, so the angle is pulled back into the arc before
            // the wall is measured there.
            const double clamped = std::clamp(a, arc.angleRange.x, arc.angleRange.y);
            const glm::vec2 wall = arc.WallPointAt(origin, clamped);
            return distance <= glm::distance(glm::dvec2(wall), glm::dvec2(origin)) + EPS;
        } else {
            lo = mid + 1;
        }
    }
    // The angle fell into a gap between arcs, for instance outside the cone.
    return false;
}

// Only the drawing goes; visibleArcs keeps its content.
void FieldOfView::Clear() {
    if (!viewMesh) return;
    viewMesh->vertices.clear();
    viewMesh->indices.clear();
    viewMesh->MarkChanged();
}

void FieldOfView::ClipInto(const VisibleArc& arc, double lo, double hi) {
    const double m = std::max(arc.angleRange.x, lo);
    const double M = std::min(arc.angleRange.y, hi);
    if (M - EPS < m) return;
    // The wall point is worked out anew only where the cone cuts the arc; an uncut end keeps its
    // stored corner exactly.
    const glm::vec2 right = std::abs(m - arc.angleRange.x) > EPS ? arc.WallPointAt(origin, m) : arc.rightPoint;
    const glm::vec2 left = std::abs(M - arc.angleRange.y) > EPS ? arc.WallPointAt(origin, M) : arc.leftPoint;
    clipped.emplace_back(glm::dvec2(m, M), left, right);
}

void FieldOfView::SetupMesh(engine::Mesh& mesh, float angle, float range) {
    // Turning by 90 - direction brings the facing onto the node's local +z: facing 0 degrees, the
    // world offset (1, 0) becomes x = 0, z = 1.
    const double turn = glm::radians(90.0 - direction);
    sinAngle = std::sin(turn);
    cosAngle = std::cos(turn);
    mesh.vertices.clear();
    mesh.indices.clear();
    // Vertex 0 is the eye, the corner shared by the whole fan; AddFan's indices count on it being
    // first.
    mesh.vertices.push_back({glm::vec3(0), glm::vec3(0, 1, 0), glm::vec2(0)});

    if (double(angle) < FULL_CIRCLE) {
        // The cone spans lo..hi; across angle 0 it is two ranges, and an arc may lie in both (a cone
        // wider than 180 degrees, or one arc reaching from one side of 0 to the other): each keeps
        // its own part. Pieces of the first range all come before those of the second, so the list
        // stays sorted.
        const double lo = direction - angle / 2.0;
        const double hi = direction + angle / 2.0;
        // The wrap range starts out reversed, which marks it as unused. For a 60 degree cone,
        // facing 10 gives -20..40, split into 0..40 and 340..360; facing 350 gives 320..380, split
        // into 0..20 and 320..360.
        glm::dvec2 primary(lo, hi), wrap(0, -1);
        if (lo < 0) {
            primary = {0, hi};
            wrap = {lo + 360, 360};
        } else if (hi > 360) {
            primary = {0, hi - 360};
            wrap = {lo, 360};
        }
        clipped.clear();
        for (const VisibleArc& arc : visibleArcs) {
            ClipInto(arc, primary.x, primary.y);
            if (wrap.x <= wrap.y) ClipInto(arc, wrap.x, wrap.y);
        }
        std::swap(visibleArcs, clipped);
    }
    for (const VisibleArc& arc : visibleArcs) AddFan(mesh, arc, range);
    mesh.MarkChanged();
}

uint32_t FieldOfView::AddVertex(engine::Mesh& mesh, glm::vec2 worldPoint, float range) const {
    const glm::dvec2 v = glm::dvec2(worldPoint) - glm::dvec2(origin);
    const glm::vec3 local(static_cast<float>(v.x * cosAngle - v.y * sinAngle), 0,
                          static_cast<float>(v.y * cosAngle + v.x * sinAngle));
    // The offset is taken in world axes, before the turn into the node's frame. A range of 0 would
    // divide by zero.
    const glm::vec2 uv = range > 0 ? glm::vec2(v / double(range)) : glm::vec2(0);
    mesh.vertices.push_back({local, glm::vec3(0, 1, 0), uv});
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

void FieldOfView::AddFan(engine::Mesh& mesh, const VisibleArc& arc, float range) const {
    const double reach = range;
    auto within = [&](glm::vec2 p) { return glm::distance(glm::dvec2(p), glm::dvec2(origin)) <= reach; };
    if (within(arc.leftPoint) && within(arc.rightPoint)) {
        // The wall between two points inside the circle stays inside it.
        const uint32_t left = AddVertex(mesh, arc.leftPoint, range);
        const uint32_t right = AddVertex(mesh, arc.rightPoint, range);
        mesh.indices.insert(mesh.indices.end(), {0u, left, right});
        return;
    }
    // Where the wall lies beyond the range the fan follows the circle instead, in small steps.
    const double from = arc.angleRange.x, to = arc.angleRange.y;
    // An arc of 10 degrees gets ceil(10 / 4) = 3 steps of about 3.3 degrees; at least one step
    // keeps the division below valid.
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / RANGE_STEP)));
    uint32_t previous = 0;
    for (int i = 0; i <= steps; ++i) {
        const double a = i == steps ? to : from + (to - from) * i / steps;
        glm::vec2 point = i == 0 ? arc.rightPoint : i == steps ? arc.leftPoint : arc.WallPointAt(origin, a);
        if (!within(point)) point = glm::vec2(glm::dvec2(origin) + DirectionAt(a) * reach);
        const uint32_t vertex = AddVertex(mesh, point, range);
        // The newer vertex lies at the larger angle, so the order is eye, left, right as in the
        // short case above, and all triangles face the same way.
        if (i > 0) mesh.indices.insert(mesh.indices.end(), {0u, vertex, previous});
        previous = vertex;
    }
}

void FieldOfView::Describe(engine::TypeBuilder& t) { t.Field<&FieldOfView::viewMeshFilter>("viewMeshFilter"); }

}  // namespace RingBoyGame

ENGINE_REGISTER_COMPONENT(RingBoyGame::FieldOfView, "RingBoyGame.FieldOfView")
