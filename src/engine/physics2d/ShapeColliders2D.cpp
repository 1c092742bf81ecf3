/*
 * Turns the fields of four 2D colliders into Box2D shapes in the body's space, appended to a
 * ShapeSet2D. Each MakeShapes adds the offset to its node-space points and maps them through
 * toBody; box and polygon then pass them to AddOutline, while circle and edge build their shapes
 * directly. AddOutline drops near-duplicate points, rejects crossings, fixes the winding, and only
 * then stores one convex polygon or clips triangles. A false return comes with a reason in why and
 * leaves the set's shapes as they were.
 */
#include "engine/physics2d/ShapeColliders2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/ShapeSet2D.h"

namespace engine {

namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: positive for counterclockwise points, negative for clockwise. The default
// polygon's square gives four cross products of 0.5, halved to an area of 1.
float SignedArea(const std::vector<glm::vec2>& p) {
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) area += Cross(p[i], p[(i + 1) % p.size()]);
    return area * 0.5f;
}

bool IsConvex(const std::vector<glm::vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        // Expects counterclockwise points. A zero turn fails as well, so a square with an extra
        // point halfway along a side is clipped into triangles rather than kept whole.
        if (Cross(b - a, c - b) <= 0) return false;
    }
    return true;
}

// Each segment must have its ends strictly on opposite sides of the other. A zero product counts
// as no crossing, so segments that only touch pass.
bool SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool CrossesItself(const std::vector<glm::vec2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// Needs a counterclockwise triangle. Points on its border count as inside, so an ear whose cut
// would run through another corner is refused.
bool InsideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Box2D welds points closer than half its slop and then has no polygon; keep well clear of that.
bool SolidTriangleOrPolygon(const std::vector<glm::vec2>& p) {
    const float minEdge = b2_linearSlop;
    for (size_t i = 0; i < p.size(); ++i)
        if (glm::distance(p[i], p[(i + 1) % p.size()]) < minEdge) return false;
    // Catches what edge lengths miss: three spread-out points on one line have area 0. A clockwise
    // outline fails too, its area being negative.
    return SignedArea(p) > minEdge * minEdge;
}

// Takes at most b2_maxPolygonVertices points, the size of the fixed array; AddOutline checks that
// before passing a whole outline, and otherwise passes triangles.
b2PolygonShape MakePolygon(const std::vector<glm::vec2>& p) {
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < p.size(); ++i) v[i].Set(p[i].x, p[i].y);
    b2PolygonShape shape;
    shape.Set(v, static_cast<int32>(p.size()));
    return shape;
}

}  // namespace

bool ShapeSet2D::AddOutline(std::vector<glm::vec2> outline, std::string& why) {
    // Points closer than the slop are one point to Box2D.
    std::vector<glm::vec2> p;
    for (glm::vec2 v : outline)
        if (p.empty() || glm::distance(p.back(), v) >= b2_linearSlop) p.push_back(v);
    while (p.size() > 1 && glm::distance(p.front(), p.back()) < b2_linearSlop) p.pop_back();
    if (p.size() < 3) {
        why = "an outline needs 3 distinct points";
        return false;
    }
    if (CrossesItself(p)) {
        why = "the outline crosses itself";
        return false;
    }
    // Must come before IsConvex and the clipping, which both read a positive cross product as a
    // convex corner.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (p.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvex(p)) {
        if (!SolidTriangleOrPolygon(p)) {
            why = "the outline has no area";
            return false;
        }
        polygons.push_back(MakePolygon(p));
        return true;
    }
    // Ear clipping: cut off a convex corner holding no other point, until a triangle is left.
    const size_t before = polygons.size();
    // An L of (0,0), (2,0), (2,1), (1,1), (1,2), (0,2) cannot lose (0,0) first, because (1,1) lies
    // on the cut from (0,2) to (2,0). It loses (2,0) instead, and ends as four triangles.
    std::vector<glm::vec2> rest = p;
    while (rest.size() > 3) {
        bool cut = false;
        for (size_t i = 0; i < rest.size() && !cut; ++i) {
            const size_t ia = (i + rest.size() - 1) % rest.size(), ic = (i + 1) % rest.size();
            const glm::vec2 a = rest[ia], b = rest[i], c = rest[ic];
            if (Cross(b - a, c - b) <= 0) continue;
            bool empty = true;
            for (size_t j = 0; j < rest.size() && empty; ++j)
                if (j != ia && j != i && j != ic && InsideTriangle(rest[j], a, b, c)) empty = false;
            if (!empty) continue;
            // A sliver ear is not stored but its corner still goes, so every cut shortens rest and
            // the loop ends.
            if (SolidTriangleOrPolygon({a, b, c})) polygons.push_back(MakePolygon({a, b, c}));
            rest.erase(rest.begin() + static_cast<long>(i));
            cut = true;
        }
        if (!cut) {  // only collinear corners are left
            polygons.resize(before);
            why = "the outline has no area";
            return false;
        }
    }
    if (SolidTriangleOrPolygon(rest)) polygons.push_back(MakePolygon(rest));
    if (polygons.size() == before) {
        why = "the outline has no area";
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- box

void BoxCollider2D::Describe(TypeBuilder& t) {
    Collider2D::Describe(t);
    t.Field<&BoxCollider2D::size>("size").Operation<&BoxCollider2D::SetSize>("SetSize");
}

bool BoxCollider2D::MakeShapes(const glm::mat3& toBody, float, ShapeSet2D& out, std::string& why) const {
    const glm::vec2 h = size * 0.5f;
    std::vector<glm::vec2> corners;
    // Corners are mapped one by one, so a rotated or skewed box keeps its form; a mirroring
    // transform reverses their order, which AddOutline turns back.
    for (glm::vec2 c : {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y)})
        corners.push_back(Apply(toBody, offset + c));
    if (!out.AddOutline(std::move(corners), why)) {
        why = "the box is too small";
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- circle

void CircleCollider2D::Describe(TypeBuilder& t) {
    Collider2D::Describe(t);
    t.Field<&CircleCollider2D::radius>("radius").Operation<&CircleCollider2D::SetRadius>("SetRadius");
}

bool CircleCollider2D::MakeShapes(const glm::mat3& toBody, float radiusScale, ShapeSet2D& out, std::string& why) const {
    const float r = radius * radiusScale;
    // Written as a negated >= so that a NaN product is refused along with zero, negative and tiny
    // ones.
    if (!(r >= b2_linearSlop)) {
        why = "the radius is too small";
        return false;
    }
    b2CircleShape circle;
    const glm::vec2 c = Apply(toBody, offset);
    circle.m_p.Set(c.x, c.y);
    circle.m_radius = r;
    out.circles.push_back(circle);
    return true;
}

// ---------------------------------------------------------------- polygon

void PolygonCollider2D::Describe(TypeBuilder& t) {
    Collider2D::Describe(t);
    t.Field<&PolygonCollider2D::points>("points");
}

bool PolygonCollider2D::MakeShapes(const glm::mat3& toBody, float, ShapeSet2D& out, std::string& why) const {
    std::vector<glm::vec2> outline;
    for (glm::vec2 p : points) outline.push_back(Apply(toBody, offset + p));
    return out.AddOutline(std::move(outline), why);
}

// ---------------------------------------------------------------- edge

void EdgeCollider2D::Describe(TypeBuilder& t) {
    Collider2D::Describe(t);
    t.Field<&EdgeCollider2D::points>("points");
}

bool EdgeCollider2D::MakeShapes(const glm::mat3& toBody, float, ShapeSet2D& out, std::string& why) const {
    const size_t before = out.edges.size();
    glm::vec2 last{0};
    bool haveLast = false;
    for (glm::vec2 p : points) {
        const glm::vec2 q = Apply(toBody, offset + p);
        // Measured from the last kept point, so short steps add up: with points at 0, 0.6 and 1.2
        // slops the middle one is skipped and one edge of 1.2 slops results.
        if (haveLast && glm::distance(last, q) < b2_linearSlop) continue;
        if (haveLast) {
            b2EdgeShape edge;
            edge.SetTwoSided({last.x, last.y}, {q.x, q.y});
            out.edges.push_back(edge);
        }
        last = q;
        haveLast = true;
    }
    if (out.edges.size() == before) {
        why = "an edge needs 2 distinct points";
        return false;
    }
    return true;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::BoxCollider2D, "BoxCollider2D")
ENGINE_REGISTER_COMPONENT(engine::CircleCollider2D, "CircleCollider2D")
ENGINE_REGISTER_COMPONENT(engine::PolygonCollider2D, "PolygonCollider2D")
ENGINE_REGISTER_COMPONENT(engine::EdgeCollider2D, "EdgeCollider2D")
