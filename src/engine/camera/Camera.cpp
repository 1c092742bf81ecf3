/*
 * Converts between screen pixels and world points for both projections. Both directions pass
 * through coordinates that run from -1 to 1 across the screen and scale them by HalfExtentAt, the
 * view's half size at a depth. Rays build on ScreenToWorldPoint and ScreenToPlaneZ builds on rays,
 * so a change to the first reaches them all.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/camera/Screen.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

const std::vector<std::pair<std::string, int>>& EnumNames(CameraProjection) {
    static const std::vector<std::pair<std::string, int>> names{
        {"ORTHOGRAPHIC", static_cast<int>(CameraProjection::ORTHOGRAPHIC)},
        {"PERSPECTIVE", static_cast<int>(CameraProjection::PERSPECTIVE)}};
    return names;
}

Camera* Camera::Main(const World& world) {
    // Asked for every pointer poll and every scripted touch: a walk that allocates nothing.
    Camera* last = nullptr;
    world.ForEachComponent<Camera>([&](Camera& camera) {
        if (camera.isMain && camera.IsActiveAndEnabled()) last = &camera;
    });
    return last;
}

float Camera::Aspect() const {
    const glm::vec2 size = Screen::SizeOf(GetWorld());
    return size.x / size.y;
}

glm::vec2 Camera::HalfExtentAt(float depth) const {
    float halfHeight = orthographicSize;
    // Perspective grows with depth: at depth 10 and 60 degrees the half height is 10 * tan(30
    // degrees), about 5.77. Orthographic ignores depth.
    if (projection == CameraProjection::PERSPECTIVE)
        halfHeight = depth * std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec2 size = Screen::SizeOf(GetWorld());
    // On a screen 1080 pixels wide, x = 810 gives 810 / 1080 * 2 - 1 = 0.5, halfway from the
    // centre to the right edge.
    const glm::vec2 ndc = glm::vec2(screen) / size * 2.0f - 1.0f;
    const glm::vec2 local = ndc * HalfExtentAt(screen.z);
    const Node* n = GetNode();
    return n->Position() + n->Right() * local.x + n->Up() * local.y + n->Forward() * screen.z;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Node* n = GetNode();
    const glm::vec3 offset = world - n->Position();
    const float depth = glm::dot(offset, n->Forward());
    // A point in the camera's own plane has no perspective image; keep the division finite.
    const float safeDepth = std::abs(depth) < 1e-6f ? std::copysign(1e-6f, depth) : depth;
    const glm::vec2 local{glm::dot(offset, n->Right()), glm::dot(offset, n->Up())};
    const glm::vec2 ndc = local / HalfExtentAt(safeDepth);
    const glm::vec2 size = Screen::SizeOf(GetWorld());
    // Returns the true depth, not safeDepth, so a point in the camera's plane still reports its
    // own distance.
    return {(ndc * 0.5f + 0.5f) * size, depth};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::vec3 origin = ScreenToWorldPoint({screen, nearPlane});
    if (projection == CameraProjection::ORTHOGRAPHIC) return {origin, GetNode()->Forward()};
    // Perspective rays fan out from the node's position, so nearPlane must not be zero: the vector
    // to normalize would have no length.
    return {origin, glm::normalize(origin - GetNode()->Position())};
}

glm::vec3 Camera::ScreenToPlaneZ(const glm::vec2& screen, float planeZ) const {
    const Ray ray = ScreenPointToRay(screen);
    if (std::abs(ray.direction.z) < 1e-6f)
        return ScreenToWorldPoint({screen, planeZ - GetNode()->Position().z});
    // The distance is negative when the plane lies behind the ray's origin, and the point returned
    // is then behind it too.
    return ray.At((planeZ - ray.origin.z) / ray.direction.z);
}

void Camera::Describe(TypeBuilder& t) {
    t.Field<&Camera::projection>("projection")
        .Field<&Camera::orthographicSize>("orthographicSize")
        .Field<&Camera::fieldOfView>("fieldOfView")
        .Field<&Camera::nearPlane>("nearPlane")
        .Field<&Camera::farPlane>("farPlane")
        .Field<&Camera::backgroundColor>("backgroundColor")
        .Field<&Camera::isMain>("isMain");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Camera, "Camera")
