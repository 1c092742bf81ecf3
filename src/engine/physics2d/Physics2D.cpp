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

bool OnMask(const b2Fixture* f, int mask) {
    const Collider2D* c = ColliderOf(f);
    return c && c->GetNode() && MaskHasLayer(mask, c->GetNode()->Layer());
}

RaycastHit2D MakeHit(Collider2D& c, glm::vec2 point, glm::vec2 normal, float distance, float length) {
    RaycastHit2D hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.fraction = length > 0 ? distance / length : 0;
    hit.collider = &c;
    hit.rigidbody = c.AttachedBody();
    hit.node = c.GetNode();
    return hit;
}

// Every fixture on the mask that holds the point, in the order the broad phase gives them.
struct PointQuery : b2QueryCallback {
    b2Vec2 point;
    int mask = ALL_LAYERS;
    bool firstOnly = false;
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        if (!OnMask(f, mask) || !f->TestPoint(point)) return true;
        found.push_back(f);
        return !firstOnly;
    }
};

// Box2D skips a shape the ray starts inside; the game expects it as the nearest hit.
void HitsAtOrigin(b2World& box2d, glm::vec2 origin, int mask, bool firstOnly, std::vector<b2Fixture*>& out) {
    PointQuery q;
    q.point.Set(origin.x, origin.y);
    q.mask = mask;
    q.firstOnly = firstOnly;
    b2AABB box;
    box.lowerBound = q.point - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = q.point + b2Vec2(b2_epsilon, b2_epsilon);
    box2d.QueryAABB(&q, box);
    out = std::move(q.found);
}

struct RayQuery : b2RayCastCallback {
    int mask = ALL_LAYERS;
    bool nearestOnly = false;
    const std::vector<b2Fixture*>* skip = nullptr;
    struct Found {
        b2Fixture* fixture;
        b2Vec2 point, normal;
        float fraction;
    };
    std::vector<Found> found;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!OnMask(f, mask)) return -1;
        if (skip && std::find(skip->begin(), skip->end(), f) != skip->end()) return -1;
        found.push_back({f, point, normal, fraction});
        return nearestOnly ? fraction : 1;
    }
};

struct Ray {
    glm::vec2 origin, unit;
    float length;
    bool valid;
};

Ray MakeRay(glm::vec2 origin, glm::vec2 direction, float distance) {
    const float len = glm::length(direction);
    const float reach = std::clamp(std::isfinite(distance) ? distance : MAX_RAY_DISTANCE, 0.0f, MAX_RAY_DISTANCE);
    if (!(len > 0) || !std::isfinite(len)) return {origin, {0, 0}, 0, false};
    return {origin, direction / len, reach, true};
}

void Cast(b2World& box2d, const Ray& ray, RayQuery& q) {
    if (ray.length <= 0) return;
    const glm::vec2 end = ray.origin + ray.unit * ray.length;
    box2d.RayCast(&q, {ray.origin.x, ray.origin.y}, {end.x, end.y});
}

}  // namespace

std::optional<RaycastHit2D> Raycast(World& world, glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
    const Ray ray = MakeRay(origin, direction, distance);
    if (!ray.valid) return std::nullopt;
    Physics2DWorld& physics = Physics2DWorld::Of(world);
    physics.SyncTransforms();
    std::vector<b2Fixture*> inside;
    HitsAtOrigin(physics.Box2DWorld(), origin, layerMask, true, inside);
    if (!inside.empty()) return MakeHit(*ColliderOf(inside[0]), origin, -ray.unit, 0, ray.length);
    RayQuery q;
    q.mask = layerMask;
    q.nearestOnly = true;
    Cast(physics.Box2DWorld(), ray, q);
    // With clipping, each later report is nearer than the ones before it.
    if (q.found.empty()) return std::nullopt;
    const RayQuery::Found& f = q.found.back();
    return MakeHit(*ColliderOf(f.fixture), {f.point.x, f.point.y}, {f.normal.x, f.normal.y}, f.fraction * ray.length,
                   ray.length);
}

std::vector<RaycastHit2D> RaycastAll(World& world, glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    const Ray ray = MakeRay(origin, direction, distance);
    if (!ray.valid) return hits;
    Physics2DWorld& physics = Physics2DWorld::Of(world);
    physics.SyncTransforms();
    std::vector<b2Fixture*> inside;
    HitsAtOrigin(physics.Box2DWorld(), origin, layerMask, false, inside);
    RayQuery q;
    q.mask = layerMask;
    q.skip = &inside;
    Cast(physics.Box2DWorld(), ray, q);
    std::stable_sort(q.found.begin(), q.found.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    // A collider made of several fixtures (a cut-up outline) is one hit, at its nearest point.
    std::vector<const Collider2D*> seen;
    auto add = [&](b2Fixture* f, glm::vec2 point, glm::vec2 normal, float fraction) {
        Collider2D* c = ColliderOf(f);
        if (std::find(seen.begin(), seen.end(), c) != seen.end()) return;
        seen.push_back(c);
        hits.push_back(MakeHit(*c, point, normal, fraction * ray.length, ray.length));
    };
    for (b2Fixture* f : inside) add(f, origin, -ray.unit, 0);
    for (const auto& f : q.found) add(f.fixture, {f.point.x, f.point.y}, {f.normal.x, f.normal.y}, f.fraction);
    return hits;
}

Collider2D* OverlapPoint(World& world, glm::vec2 point, int layerMask) {
    Physics2DWorld& physics = Physics2DWorld::Of(world);
    physics.SyncTransforms();
    std::vector<b2Fixture*> inside;
    HitsAtOrigin(physics.Box2DWorld(), point, layerMask, true, inside);
    return inside.empty() ? nullptr : ColliderOf(inside[0]);
}

std::vector<Collider2D*> OverlapPointAll(World& world, glm::vec2 point, int layerMask) {
    Physics2DWorld& physics = Physics2DWorld::Of(world);
    physics.SyncTransforms();
    std::vector<b2Fixture*> inside;
    HitsAtOrigin(physics.Box2DWorld(), point, layerMask, false, inside);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : inside)
        if (Collider2D* c = ColliderOf(f); std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return out;
}

std::vector<Collider2D*> OverlapCircle(World& world, glm::vec2 center, float radius, int layerMask) {
    std::vector<Collider2D*> out;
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
            if (!OnMask(f, mask) || std::find(out->begin(), out->end(), c) != out->end()) return true;
            if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) out->push_back(c);
            return true;
        }
    } q;
    q.circle.m_p.Set(center.x, center.y);
    q.circle.m_radius = radius;
    q.identity.SetIdentity();
    q.mask = layerMask;
    q.out = &out;
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    physics.Box2DWorld().QueryAABB(&q, box);
    return out;
}

}  // namespace engine::Physics2D
