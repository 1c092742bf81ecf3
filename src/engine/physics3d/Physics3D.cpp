/*
 * Casts a ray through a world's Bullet simulation and reports the nearest collider it meets. The
 * ray and screen-point overloads end up in the first Raycast, which syncs moved nodes into Bullet,
 * runs the ray test with a NearestHit callback and turns the result into engine types. NearestHit
 * filters objects before they are tested and notes which part or triangle was hit, which
 * ColliderOf then needs to find the collider.
 */
#include "engine/physics3d/Physics3D.h"

#include <btBulletDynamicsCommon.h>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/physics3d/BulletMath3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/physics3d/ShapeColliders3D.h"
#include "engine/scene/CollisionMatrix.h"

namespace engine::Physics3D {

namespace {

// Bullet's nearest hit, kept to objects on the mask's layers, and with the part of a compound or the
// triangle of a mesh that was hit.
struct NearestHit : btCollisionWorld::ClosestRayResultCallback {
    NearestHit(const btVector3& from, const btVector3& to, int layerMask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), layerMask(layerMask), hitTriggers(hitTriggers) {}

    // The user index holds the layer that Physics3DWorld stored. For a body's merged shapes that
    // is the layer of the body's node, not of each collider's node. Triggers are recognised by
    // their missing contact response.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!hitTriggers && !object->hasContactResponse()) return false;
        return MaskHasLayer(layerMask, object->getUserIndex());
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Inside a compound, Bullet numbers the part in m_triangleIndex with no shape part; a mesh
        // numbers its triangle.
        part = -1;
        // Both are reset on each hit, so a plain shape, which comes without shape info, doesn't
        // inherit the numbers of a farther hit.
        triangle = -1;
        if (const auto* info = result.m_localShapeInfo) {
            if (info->m_shapePart < 0) part = info->m_triangleIndex;
            else triangle = info->m_triangleIndex;
        }
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    int layerMask;
    bool hitTriggers;
    int part = -1;
    int triangle = -1;
};

}  // namespace

std::optional<RaycastHit3D> Raycast(World& world, const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance, int layerMask, bool hitTriggers) {
    const float length = glm::length(direction);
    // Written as negations so that NaN is rejected along with zero and negative values.
    if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
    Physics3DWorld* physics = world.GetSystem<Physics3DWorld>();
    if (!physics) return std::nullopt;
    // This may rebuild colliders and deliver contact exits, so hooks can run inside a query.
    physics->SyncTransforms();
    // The cap also keeps the end point finite when maxDistance is infinite.
    const float reach = std::min(maxDistance, MAX_RAY_DISTANCE);
    const glm::vec3 end = origin + direction / length * reach;
    NearestHit found(ToBullet(origin), ToBullet(end), layerMask, hitTriggers);
    physics->BulletWorld().rayTest(found.m_rayFromWorld, found.m_rayToWorld, found);
    if (!found.hasHit()) return std::nullopt;
    // Bullet hands over only hits nearer than the last one: the part and triangle noted last are the nearest's.
    Collider3D* collider = Physics3DWorld::ColliderOf(*found.m_collisionObject, found.part);
    // Null when a compound was hit without a valid part number.
    if (!collider) return std::nullopt;
    RaycastHit3D hit;
    hit.point = ToGlm(found.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(found.m_hitNormalWorld));
    // The fraction runs from 0 to 1 along the shortened ray: with a reach of 10, a fraction of
    // 0.25 is 2.5 units.
    hit.distance = found.m_closestHitFraction * reach;
    hit.collider = collider;
    hit.rigidbody = collider->AttachedBody();
    hit.node = collider->GetNode();
    if (const auto* mesh = dynamic_cast<const MeshCollider3D*>(collider)) {
        hit.triangleIndex = found.triangle;
        hit.textureCoord = mesh->TextureCoordAt(found.triangle, hit.point);
    }
    return hit;
}

std::optional<RaycastHit3D> Raycast(World& world, const Ray& ray, float maxDistance, int layerMask, bool hitTriggers) {
    return Raycast(world, ray.origin, ray.direction, maxDistance, layerMask, hitTriggers);
}

std::optional<RaycastHit3D> ScreenRaycast(const Camera& camera, const glm::vec2& screenPoint, float maxDistance,
                                          int layerMask, bool hitTriggers) {
    World* world = camera.GetWorld();
    if (!world) return std::nullopt;
    return Raycast(*world, camera.ScreenPointToRay(screenPoint), maxDistance, layerMask, hitTriggers);
}

}  // namespace engine::Physics3D
