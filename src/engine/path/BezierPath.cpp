/*
 * Joins anchors with cubic Bezier segments and answers queries by distance travelled instead of
 * curve parameter. EnsureBuilt samples the segments into a table of running lengths; a query
 * brings its distance into range with MapDistance, finds segment and parameter with Locate,
 * evaluates the curve there and converts the result to world space. The table is kept between
 * queries while the curve is evaluated from the current fields, so a changed field needs Rebuild
 * to bring the two back into step.
 */
#include "engine/path/BezierPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

// Enough for the gentle curves of walking routes: the chord error stays far below a character's width.
constexpr int SAMPLES_PER_SEGMENT = 32;

glm::vec3 Cubic(const glm::vec3 p[4], float t) {
    const float u = 1 - t;
    return u * u * u * p[0] + 3 * u * u * t * p[1] + 3 * u * t * t * p[2] + t * t * t * p[3];
}

glm::vec3 CubicDerivative(const glm::vec3 p[4], float t) {
    const float u = 1 - t;
    return 3 * u * u * (p[1] - p[0]) + 6 * u * t * (p[2] - p[1]) + 3 * t * t * (p[3] - p[2]);
}

// fmod keeps the sign of value, so a negative remainder is shifted up by one period: -1 with
// period 10 gives 9.
float PositiveModulo(float value, float period) {
    const float m = std::fmod(value, period);
    return m < 0 ? m + period : m;
}

}  // namespace

const std::vector<std::pair<std::string, int>>& EnumNames(EndOfPathInstruction) {
    static const std::vector<std::pair<std::string, int>> names{
        {"LOOP", static_cast<int>(EndOfPathInstruction::LOOP)},
        {"REVERSE", static_cast<int>(EndOfPathInstruction::REVERSE)},
        {"STOP", static_cast<int>(EndOfPathInstruction::STOP)}};
    return names;
}

// All three fields are replaced before the rebuild, because the segment count depends on isClosed
// as well as on the anchors. Leaving out the control points drops the old ones.
void BezierPath::SetPoints(std::vector<glm::vec3> newAnchors, std::vector<glm::vec3> newControlPoints, bool closed) {
    anchors = std::move(newAnchors);
    controlPoints = std::move(newControlPoints);
    isClosed = closed;
    Rebuild();
}

void BezierPath::OnCreate() { Rebuild(); }

void BezierPath::Rebuild() {
    built = false;
    EnsureBuilt();
}

int BezierPath::SegmentCount() const {
    const int n = static_cast<int>(anchors.size());
    if (n < 2) return 0;
    return isClosed ? n : n - 1;
}

void BezierPath::SegmentPoints(int segment, glm::vec3 out[4]) const {
    const int n = static_cast<int>(anchors.size());
    // Neighbours may lie outside the list. A closed path wraps, adding n because % keeps the sign
    // (-1 with 4 anchors gives 3); an open path repeats its end anchor.
    auto anchor = [&](int i) {
        if (isClosed) return anchors[((i % n) + n) % n];
        return anchors[std::clamp(i, 0, n - 1)];
    };
    out[0] = anchor(segment);
    out[3] = anchor(segment + 1);
    // EnsureBuilt sets this flag only when there are exactly two control points per segment, which
    // keeps both indices in range.
    if (useOwnControls) {
        out[1] = controlPoints[2 * segment];
        out[2] = controlPoints[2 * segment + 1];
        return;
    }
    // Catmull-Rom tangents: each anchor's handles point along the line between its neighbours.
    out[1] = out[0] + (out[3] - anchor(segment - 1)) / 6.0f;
    // A Catmull-Rom tangent is half the span between the neighbours and a Bezier handle a third of
    // the tangent, hence the sixth. With anchors at 0, 6 and 12, the handle arriving at 6 is 6 -
    // 12 / 6 = 4.
    out[2] = out[3] - (anchor(segment + 2) - out[0]) / 6.0f;
}

glm::vec3 BezierPath::LocalPointAt(int segment, float t) const {
    glm::vec3 p[4];
    SegmentPoints(segment, p);
    return Cubic(p, t);
}

// The result is not normalised, and the chord fallback is much shorter than a usual derivative, so
// only its direction means anything.
glm::vec3 BezierPath::LocalTangentAt(int segment, float t) const {
    glm::vec3 p[4];
    SegmentPoints(segment, p);
    glm::vec3 d = CubicDerivative(p, t);
    // A control point on its anchor flattens the derivative to zero there; the chord nearby still knows
    // the way.
    if (glm::length(d) < 1e-6f) d = Cubic(p, std::min(t + 1e-3f, 1.0f)) - Cubic(p, std::max(t - 1e-3f, 0.0f));
    return d;
}

void BezierPath::EnsureBuilt() const {
    if (built) return;
    // Set even when no table comes out, so that a path with too few anchors or a wrong control
    // count is not worked out and logged again by each query.
    built = true;
    table.clear();
    const int segments = SegmentCount();
    // Must be settled before the sampling below, since LocalPointAt reads it through
    // SegmentPoints. Three open anchors make two segments and need four control points.
    useOwnControls = !controlPoints.empty() && static_cast<int>(controlPoints.size()) == 2 * segments;
    if (!controlPoints.empty() && !useOwnControls)
        LogError("BezierPath on '" + (GetNode() ? GetNode()->Name() : std::string("(no node)")) +
                 "': field controlPoints needs two points per segment (" + std::to_string(2 * segments) + "), has " +
                 std::to_string(controlPoints.size()) + "; the path smooths its anchors instead");
    if (segments == 0) return;
    float distance = 0;
    glm::vec3 previous = LocalPointAt(0, 0);
    // The start gets its own row; the loop then begins at i = 1, because a segment's t = 0 is the
    // point where the one before ended. Two segments give 65 rows.
    table.push_back({0, 0, 0, previous});
    for (int s = 0; s < segments; ++s)
        for (int i = 1; i <= SAMPLES_PER_SEGMENT; ++i) {
            const float t = static_cast<float>(i) / SAMPLES_PER_SEGMENT;
            const glm::vec3 p = LocalPointAt(s, t);
            distance += glm::length(p - previous);
            previous = p;
            table.push_back({distance, s, t, p});
        }
}

float BezierPath::Length() const {
    EnsureBuilt();
    return table.empty() ? 0 : table.back().distance;
}

// With length 10, distance 12 becomes 2 for LOOP, 8 for REVERSE and 10 for STOP. LOOP maps the
// full length itself to 0. A path without length returns early, since fmod has no answer for a
// period of 0.
float BezierPath::MapDistance(float distance, EndOfPathInstruction end) const {
    const float length = Length();
    if (length <= 0) return 0;
    switch (end) {
        case EndOfPathInstruction::LOOP:
            return PositiveModulo(distance, length);
        case EndOfPathInstruction::REVERSE: {
            const float d = PositiveModulo(distance, 2 * length);
            return d > length ? 2 * length - d : d;
        }
        case EndOfPathInstruction::STOP:
            break;
    }
    return std::clamp(distance, 0.0f, length);
}

// Needs a table with rows. The search takes the first row strictly beyond the distance, so rows of
// equal distance are skipped, and the very end, which has no row beyond it, is answered as t = 1
// of the last segment.
std::pair<int, float> BezierPath::Locate(float distance) const {
    auto after = std::upper_bound(table.begin(), table.end(), distance,
                                  [](float d, const Sample& s) { return d < s.distance; });
    if (after == table.begin()) return {0, 0};
    if (after == table.end()) return {table.back().segment, 1};
    const Sample& b = *after;
    const Sample& a = *(after - 1);
    // When the row before belongs to the previous segment its t is 1, which is t = 0 in this one;
    // interpolating from 1 would land near the wrong end.
    const float aT = a.segment == b.segment ? a.t : 0;
    const float span = b.distance - a.distance;
    const float f = span > 0 ? (distance - a.distance) / span : 0;
    return {b.segment, aT + (b.t - aT) * f};
}

glm::vec3 BezierPath::ToWorld(const glm::vec3& local) const {
    return GetNode() ? GetNode()->TransformPoint(local) : local;
}

glm::vec3 BezierPath::DirectionToWorld(const glm::vec3& local) const {
    return GetNode() ? GetNode()->TransformDirection(local) : local;
}

glm::vec3 BezierPath::PointAtDistance(float distance, EndOfPathInstruction end) const {
    EnsureBuilt();
    if (table.empty()) return ToWorld(anchors.empty() ? glm::vec3(0) : anchors[0]);
    const auto [segment, t] = Locate(MapDistance(distance, end));
    return ToWorld(LocalPointAt(segment, t));
}

glm::vec3 BezierPath::DirectionAtDistance(float distance, EndOfPathInstruction end) const {
    EnsureBuilt();
    if (table.empty()) return {0, 0, 1};
    const auto [segment, t] = Locate(MapDistance(distance, end));
    const glm::vec3 d = DirectionToWorld(LocalTangentAt(segment, t));
    const float length = glm::length(d);
    return length > 1e-6f ? d / length : glm::vec3(0, 0, 1);
}

glm::quat BezierPath::RotationAtDistance(float distance, EndOfPathInstruction end) const {
    const glm::vec3 forward = DirectionAtDistance(distance, end);
    // Looking along the up vector leaves the rotation undefined, so within about 2.6 degrees of
    // vertical the z axis takes over as up.
    const glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAtLH(forward, up);
}

// Scans the chords between table rows in world space, while the distance returned is in the
// table's local units. On a tie the earlier stretch wins.
BezierPath::Nearest BezierPath::FindNearest(const glm::vec3& worldPoint) const {
    EnsureBuilt();
    if (table.empty()) return {PointAtDistance(0), 0};
    float bestDistanceAlong = 0;
    float bestSquared = -1;
    for (size_t i = 1; i < table.size(); ++i) {
        const glm::vec3 a = ToWorld(table[i - 1].point);
        const glm::vec3 b = ToWorld(table[i].point);
        const glm::vec3 ab = b - a;
        const float lengthSquared = glm::dot(ab, ab);
        // Coincident samples make a chord of no length; its start is used instead of dividing by
        // zero.
        const float f = lengthSquared > 0 ? std::clamp(glm::dot(worldPoint - a, ab) / lengthSquared, 0.0f, 1.0f) : 0;
        const glm::vec3 onChord = a + ab * f;
        const float squared = glm::dot(worldPoint - onChord, worldPoint - onChord);
        if (bestSquared < 0 || squared < bestSquared) {
            bestSquared = squared;
            bestDistanceAlong = table[i - 1].distance + f * (table[i].distance - table[i - 1].distance);
        }
    }
    // STOP matters here: LOOP would turn a nearest point at the path's end into its start.
    return {PointAtDistance(bestDistanceAlong, EndOfPathInstruction::STOP), bestDistanceAlong};
}

glm::vec3 BezierPath::ClosestPointOnPath(const glm::vec3& worldPoint) const { return FindNearest(worldPoint).point; }

float BezierPath::ClosestDistanceAlongPath(const glm::vec3& worldPoint) const {
    return FindNearest(worldPoint).distance;
}

void BezierPath::Describe(TypeBuilder& t) {
    t.Field<&BezierPath::anchors>("anchors")
        .Field<&BezierPath::controlPoints>("controlPoints")
        .Field<&BezierPath::isClosed>("isClosed")
        .Operation<&BezierPath::Rebuild>("Rebuild");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::BezierPath, "BezierPath")
