#pragma once
// A rope that holds `item` from `holder` with a distance joint until a finger swipe across it cuts it.
// The level's cutter (Game) asks every rope whether the finger's last move crossed it; the cut frees
// the joint and passes the hanging body's velocity to RopeCutEvent (a hanging character's
// TriggerUnTie takes exactly that argument). A rope leaves the cutter's list once it is cut or goes.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/data/PersistentCalls.h"
#include "games/pullpin/GameItem.h"

namespace engine {
class Collider2D;
class DistanceJoint2D;
class LineRenderer;
class TypeBuilder;
}  // namespace engine

namespace PullThePinGame {

class RopeItem : public GameItem {
public:
    // --- level data
    engine::Ref<engine::LineRenderer> ropeLine;  // drawn from holder (fixed) to item (followed)
    engine::Ref<engine::Node> holder;            // the anchor
    engine::Ref<engine::Node> item;              // the hanging node
    engine::Ref<engine::DistanceJoint2D> distanceJoint;
    engine::PersistentCalls RopeCutEvent;  // invoked with the hanging body's velocity (a 2D vector)

    bool isRopeCut = false;
    int deadZoneLayer = -1;  // index of "DeadZone"

    bool IsRopeCut() const { return isRopeCut; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void BeginGame() override;

    // Cuts when the segment from -> to crosses the straight line from holder to item (x/y only).
    void CheckCut(glm::vec3 from, glm::vec3 to);
    // Once: frees the joint, hides the line, raises RopeCutEvent when the joint's node has a body.
    void CutTheRope();
    void InitLine();
    void UpdateRope();

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace PullThePinGame
