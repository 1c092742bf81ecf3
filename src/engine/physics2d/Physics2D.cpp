/*
 * Answers ray, point and circle queries by walking Box2D's broad phase and turning the fixtures it
 * reports into colliders. A query with usable arguments first calls SyncTransforms, so that moved
 * nodes and newly enabled colliders are in place before Box2D is asked. Candidates are then
 * filtered by layer mask and tested against their exact shape. Rays work in two parts: FixturesAt
 * finds what holds the origin, reported at distance 0, and FixturesAlong finds what lies further
 * on. As one collider may own several fixtures, the queries that return lists also merge repeats.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Node.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine::Physics2D {

namespace {

Collider2D* ColliderOf(const b2Fixture* f) { return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }

// The layer is read from the node, not from the copy the collider keeps for collision filtering,
// so a layer changed since the last step already counts here.
bool OnMask(const b2Fixture* f, int mask) {
    const Collider2D* c = ColliderOf(f);
    return c && c->GetNode() && MaskHasLayer(mask, c->GetNode()->Layer());
}

glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

RaycastHit2D MakeHit(Collider2D& c, glm::vec2 point, glm::vec2 normal, float distance, float length) {
    RaycastHit2D hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    // A share of the whole ray: 2.5 units along a ray of 10 gives 0.25. A ray of no length gives 0
    // instead of dividing by zero.
    hit.fraction = length > 0 ? distance / length : 0;
    hit.collider = &c;
    hit.rigidbody = c.AttachedBody();
    hit.node = c.GetNode();
    return hit;
}

// The fixtures on the mask that hold the point, in the order the broad phase gives them, until report
// says it has enough.
template <class Report>
void FixturesAt(b2World& box2d, glm::vec2 point, int mask, Report report) {
    struct Query : b2QueryCallback {
        b2Vec2 point;
        int mask;
        Report& report;
        Query(b2Vec2 p, int m, Report& r) : point(p), mask(m), report(r) {}
        // True asks Box2D for the next candidate, so a fixture off the mask or not holding the
        // point is passed over, and otherwise report decides. Box2D's edge shapes hold no point,
        // so they are not found here.
        bool ReportFixture(b2Fixture* f) override { return !OnMask(f, mask) || !f->TestPoint(point) || report(f); }
    } q({point.x, point.y}, mask, report);
    // The broad phase takes a box, not a point, so this is a tiny one around it. It only yields
    // candidates; TestPoint above makes the exact decision.
    b2AABB box;
    box.lowerBound = q.point - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = q.point + b2Vec2(b2_epsilon, b2_epsilon);
    box2d.QueryAABB(&q, box);
}

b2Fixture* FirstFixtureAt(b2World& box2d, glm::vec2 point, int mask) {
    b2Fixture* first = nullptr;
    FixturesAt(box2d, point, mask, [&](b2Fixture* f) {
        first = f;
        return false;
    });
    return first;
}

// The fixtures along the ray (clipped to the nearest when nearestOnly), each with report. Box2D skips a
// shape the ray starts inside; so does this, as the callers report those first themselves.
template <class Report>
void FixturesAlong(b2World& box2d, glm::vec2 origin, glm::vec2 end, int mask, bool nearestOnly, Report report) {
    struct Query : b2RayCastCallback {
        b2Vec2 origin;
        int mask;
        bool nearestOnly;
        Report& report;
        Query(b2Vec2 o, int m, bool n, Report& r) : origin(o), mask(m), nearestOnly(n), report(r) {}
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            // To Box2D, -1 means to ignore this fixture and go on with the ray as it was.
            if (!OnMask(f, mask) || f->TestPoint(origin)) return -1;
            report(f, point, normal, fraction);
            // Returning the fraction cuts the ray there, so nothing farther is reported; 1 keeps
            // its full length and lets every fixture through.
            return nearestOnly ? fraction : 1;
        }
    } q({origin.x, origin.y}, mask, nearestOnly, report);
    box2d.RayCast(&q, {origin.x, origin.y}, {end.x, end.y});
}

struct Ray {
    glm::vec2 origin, unit;
    float length;
    bool valid;
};

Ray MakeRay(glm::vec2 origin, glm::vec2 direction, float distance) {
    const float len = glm::length(direction);
    // An infinite or NaN distance becomes the longest ray, and a negative one becomes 0.
    const float reach = std::clamp(std::isfinite(distance) ? distance : MAX_RAY_DISTANCE, 0.0f, MAX_RAY_DISTANCE);
    // Written as a negation so that a NaN length fails too.
    if (!(len > 0) || !std::isfinite(len)) return {origin, {0, 0}, 0, false};
    // The distance is in units whatever the direction's length: direction (3, 4) with distance 10
    // has length 5, becomes (0.6, 0.8) and ends 6 right and 8 up from the origin.
    return {origin, direction / len, reach, true};
}

glm::vec2 EndOf(const Ray& ray) { return ray.origin + ray.unit * ray.length; }

bool Listed(const std::vector<RaycastHit2D>& hits, const Collider2D* c) {
    return std::any_of(hits.begin(), hits.end(), [c](const RaycastHit2D& h) { return h.collider == c; });
}

}  // namespace

std::optional<RaycastHit2D> Raycast(World& world, glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
    const Ray ray = MakeRay(origin, direction, distance);
    if (!ray.valid) return std::nullopt;
    Physics2DWorld& physics = Physics2DWorld::Of(world);
    physics.SyncTransforms();
    // Asked before the length is checked, so a ray of length 0 still hits a collider its origin
    // lies in.
    if (b2Fixture* inside = FirstFixtureAt(physics.Box2DWorld(), origin, layerMask))
        return MakeHit(*ColliderOf(inside), origin, -ray.unit, 0, ray.length);
    // Box2D cannot cast a ray whose two ends are the same point.
    if (ray.length <= 0) return std::nullopt;
    // With clipping, each later report is nearer than the ones before it.
    std::optional<RaycastHit2D> nearest;
    FixturesAlong(physics.Box2DWorld(), origin, EndOf(ray), layerMask, true,
                  [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
                      nearest = MakeHit(*ColliderOf(f), ToGlm(point), ToGlm(normal), fraction * ray.length, ray.length);
                  });
    return nearest;
}

std::vector<RaycastHit2D> RaycastAll(World& world, glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    const Ray ray = MakeRay(origin, direction, distance);
    if (!ray.valid) return hits;
    Physics2DWorld& physics = Physics2DWorld::Of(world);
    physics.SyncTransforms();
    // A collider made of several fixtures (a cut-up outline) is one hit, at its nearest point.
    FixturesAt(physics.Box2DWorld(), origin, layerMask, [&](b2Fixture* f) {
        if (!Listed(hits, ColliderOf(f))) hits.push_back(MakeHit(*ColliderOf(f), origin, -ray.unit, 0, ray.length));
        return true;
    });
    // Hits before this index hold the origin and stay in front; the sort and the merge below work
    // on the rest, which arrives in no order of distance.
    const size_t inside = hits.size();
    if (ray.length > 0)
        FixturesAlong(physics.Box2DWorld(), origin, EndOf(ray), layerMask, false,
                      [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
                          hits.push_back(MakeHit(*ColliderOf(f), ToGlm(point), ToGlm(normal), fraction * ray.length,
                                                 ray.length));
                      });
    std::stable_sort(hits.begin() + static_cast<long>(inside), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    // Keep each collider's nearest hit only; those the ray starts inside came first.
    size_t kept = inside;
    // Compacts in place: kept is where the next survivor goes and does not pass i, so no unread
    // hit is overwritten. With A holding the origin and B 0.2, A 0.3, B 0.4, C 0.6 behind it, the
    // result is A, B, C.
    for (size_t i = inside; i < hits.size(); ++i) {
        const Collider2D* c = hits[i].collider.Get();
        if (std::none_of(hits.begin(), hits.begin() + static_cast<long>(kept),
                         [c](const RaycastHit2D& h) { return h.collider == c; }))
            hits[kept++] = hits[i];
    }
    hits.resize(kept);
    return hits;
}

Collider2D* OverlapPoint(World& world, glm::vec2 point, int layerMask) {
    Physics2DWorld& physics = Physics2DWorld::Of(world);
    physics.SyncTransforms();
    // First means first in the broad phase's order, which says nothing of which collider is drawn
    // on top or lies closest.
    b2Fixture* f = FirstFixtureAt(physics.Box2DWorld(), point, layerMask);
    return f ? ColliderOf(f) : nullptr;
}

std::vector<Collider2D*> OverlapPointAll(World& world, glm::vec2 point, int layerMask) {
    Physics2DWorld& physics = Physics2DWorld::Of(world);
    physics.SyncTransforms();
    std::vector<Collider2D*> out;
    FixturesAt(physics.Box2DWorld(), point, layerMask, [&](b2Fixture* f) {
        // A collider whose fixtures overlap at the point is reported once per fixture, so it is
        // looked up before it is added.
        if (Collider2D* c = ColliderOf(f); std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return true;
    });
    return out;
}

std::vector<Collider2D*> OverlapCircle(World& world, glm::vec2 center, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    // Zero, negative and NaN radii all end here with an empty result.
    if (!(radius > 0)) return out;
    Physics2DWorld& physics = Physics2DWorld::Of(world);
    physics.SyncTransforms();
    struct Query : b2QueryCallback {
        b2CircleShape circle;
        b2Transform identity;
        int mask = ALL_LAYERS;
        std::vector<Collider2D*>* out = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            // A collider already listed is skipped before the costlier shape test.
            if (!OnMask(f, mask) || std::find(out->begin(), out->end(), c) != out->end()) return true;
            // The circle is given in world coordinates, hence the identity transform, while the
            // fixture's shape is placed by its body's. Index 0 is enough, as the polygons, circles
            // and edges that colliders are built from have a single child.
            if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) out->push_back(c);
            return true;
        }
    } q;
    q.circle.m_p.Set(center.x, center.y);
    q.circle.m_radius = radius;
    q.identity.SetIdentity();
    q.mask = layerMask;
    q.out = &out;
    // The square around the circle: centre (2, 3) and radius 1 give (1, 2) to (3, 4). Shapes that
    // reach only its corners are turned down by the overlap test.
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    physics.Box2DWorld().QueryAABB(&q, box);
    return out;
}

}  // namespace engine::Physics2D
