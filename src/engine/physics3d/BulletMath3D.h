#pragma once
// Between the engine's glm values and Bullet's. Only the 3D physics .cpp files include it, so Bullet's
// headers stay out of the rest of the game.
#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// A rigid pose (rotation and translation, no scale) as a matrix, and as Bullet's transform.
inline glm::mat4 Pose(const glm::vec3& position, const glm::quat& rotation) {
    glm::mat4 m = glm::mat4_cast(rotation);
    m[3] = glm::vec4(position, 1);
    return m;
}
inline btTransform ToBullet(const glm::mat4& pose) {
    const glm::quat rotation = glm::quat_cast(glm::mat3(pose));
    return btTransform(ToBullet(glm::normalize(rotation)), ToBullet(glm::vec3(pose[3])));
}
inline glm::mat4 ToGlm(const btTransform& t) { return Pose(ToGlm(t.getOrigin()), ToGlm(t.getRotation())); }

}  // namespace engine
