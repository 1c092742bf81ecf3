#pragma once
// A laser beam that a button switches: while on it casts a ray every tick from endPoint, in the
// direction from startPoint to endPoint, at most MAX_RAY_DISTANCE long, against the boy's, the guards'
// and the default layer (walls). A guard it hits dies; the beam ends on whatever it hits, where its hit
// effect plays. It does nothing to the boy, who only blocks it; triggers do not stop it. Meeting
// nothing it shines its full length, without the hit effect.
//
// The line's two points are kept in the laser's frame (points) and drawn through the laser's node.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "games/ringboy/ActiveItem.h"

namespace engine {
class LineRenderer;
class ParticleEffect;
class TypeBuilder;
}  // namespace engine

namespace RingBoyGame {

class LazerCamera : public ActiveItem {
public:
    static constexpr int LAST_ID = 1;               // the far end's index in the line
    static constexpr float MAX_RAY_DISTANCE = 5;

    // --- level data
    engine::Ref<engine::LineRenderer> rayLine;  // two points; its node is shown while the beam is on
    engine::Ref<engine::Node> startPoint, endPoint;
    engine::Ref<engine::ParticleEffect> pHitFX;  // at the beam's end

    // --- state
    bool isActive = false;  // off at start whatever the level shows
    int layerMask = -1;
    std::vector<glm::vec3> points;  // the beam's two ends in the laser's frame, set on the first begin

    void TriggerActive() override;
    void TriggerDeactive() override;

    void BeginGame() override;
    void UpdateGame(float dt) override;

    static void Describe(engine::TypeBuilder& t);

private:
    glm::vec3 BeamDirection() const;  // world, unit
    void ShowLine();                  // the line's world points from `points`
};

}  // namespace RingBoyGame
