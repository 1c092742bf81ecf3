#pragma once
// A camera: how the world maps to the screen.
//
// The camera looks along its node's forward (+z) with the node's up (+y) as screen up and its right
// (+x) as screen right, so an unrotated camera at negative z sees the plane z = 0 the way a 2D level
// is laid out: x to the right, y up. Screen points are in pixels with the origin at the bottom left;
// the z of a screen point is the distance in world units in front of the camera along its forward.
// The node's scale plays no part.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/Ray.h"
#include "engine/core/Component.h"

namespace engine {

class TypeBuilder;
class World;

enum class CameraProjection { ORTHOGRAPHIC, PERSPECTIVE };
const std::vector<std::pair<std::string, int>>& EnumNames(CameraProjection);

class Camera : public Component {
public:
    CameraProjection projection = CameraProjection::ORTHOGRAPHIC;
    float orthographicSize = 5;   // half the visible height, world units (orthographic)
    float fieldOfView = 60;       // full vertical angle, degrees (perspective)
    float nearPlane = 0.3f;   // world units in front of the camera
    float farPlane = 1000;
    glm::vec4 backgroundColor{0, 0, 0, 1};
    // The camera that game code and touch input see the world through (see Main).
    bool isMain = false;

    // The last active camera marked isMain in scene load order: while a level is loaded its camera
    // takes over from the shell's. nullptr when none is marked.
    static Camera* Main(const World& world);

    // screen: pixels, z = distance in front of the camera. Returns the world point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // Returns pixels, z = distance in front of the camera (negative: behind it, where x and y mean
    // nothing for a perspective camera).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The ray from the near plane through the screen point (pixels; any z is ignored).
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    // Where the ray through the screen point meets the world plane z = planeZ. A camera that looks
    // along that plane gets the point at the plane's depth straight ahead instead.
    glm::vec3 ScreenToPlaneZ(const glm::vec2& screen, float planeZ) const;

    // Width over height of the screen this camera draws to.
    float Aspect() const;

    static void Describe(TypeBuilder& t);

private:
    // Half the view's width and height at the given depth, world units.
    glm::vec2 HalfExtentAt(float depth) const;
};

}  // namespace engine
