#pragma once
// A duck on the wall that shoots a laser beam from its eye along its display's forward axis, every
// frame, RAYCAST_LENGTH a segment. The beam kills every character it passes through, stops at ground,
// pin bodies and other obstacles, and bounces off mirrors (MirrorPin): each mirror adds a point to the
// beam's line. A mirror's glass is a collider on "Obstacle" under the mirror's body whose node's right
// axis is the glass's normal (the glass runs along its up axis). A beam that comes back into a duck
// kills it, this duck included.
//
// The duck itself is on the layer "Obstacle" with a body on its node, so that beams find it; its
// colliders sit on that node (the beam leaves from inside them without meeting them).
//
// Mirrors facing each other would bounce the beam for ever: after MAX_MIRRORS mirrors it ends at the
// last one.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "games/pullpin/GameItem.h"

namespace engine {
class LineRenderer;
class ParticleEffect;
class TypeBuilder;
}  // namespace engine

namespace PullThePinGame {

class LaserDuck : public GameItem {
public:
    static constexpr int MAX_MIRRORS = 32;

    // --- level data
    engine::Ref<engine::LineRenderer> rayLine;   // draws the beam through `points`
    engine::Ref<engine::Node> display;           // the beam leaves along its forward axis
    engine::Ref<engine::Node> eyePoint;          // where the beam starts
    engine::Ref<engine::Node> deadFXPoint;       // where the duck's own explosion goes
    engine::Ref<engine::ParticleEffect> sparkFX; // at the beam's end; optional
    float RAYCAST_LENGTH = 10;                   // world units of each segment

    int layerMask = 0;  // "Ground", "PinBody", "Character", "Obstacle"
    int characterLayer = -1, obstacleLayer = -1;
    std::vector<glm::vec3> points;  // the eye, one point per mirror, the end
    int latestIndex = 1;            // the point being written
    int contactMirrorCount = 0;     // mirrors met this frame

    void OnCreate() override;
    void BeginGame() override;
    void UpdateGame(float dt) override;

    void InitLaserRay();
    // One segment of the beam from `from` along `direction` (unit); raycastFrom is what it leaves
    // (the duck, or the mirror it bounced off) and does not meet.
    void RayForward(glm::vec3 from, glm::vec3 direction, engine::Node* raycastFrom);
    void ContactMirror();
    void UpdateFirstPoint(glm::vec3 position);
    void UpdateLastPoint(glm::vec3 position);
    void UpdateLine();
    // Hit by a beam: explodes and leaves the level (once).
    void TriggerDead();

    static void Describe(engine::TypeBuilder& t);

private:
    void ShowSparksAtEnd();
    void HideSparks();
};

}  // namespace PullThePinGame
