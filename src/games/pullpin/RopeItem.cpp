/*
 * Keeps a drawn line in step with a hanging node and ends the hold when a swipe crosses it.
 * BeginGame enters the rope in the level's list, from which CheckCut can be run, and both cutting
 * and touching the dead zone take it out again. isRopeCut stops later updates and cuts.
 */
#include "games/pullpin/RopeItem.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/LayerLookup.h"
#include "shell/persistence/Segment2D.h"

namespace PullThePinGame {

void RopeItem::OnCreate() {
    GameItem::OnCreate();
    InitLine();
}

void RopeItem::InitLine() {
    if (engine::LineRenderer* line = ropeLine.Get(); line && holder && item) {
        line->SetPositionCount(2);
        line->SetPosition(0, holder->Position());
        line->SetPosition(1, item->Position());
    }
    deadZoneLayer = LayerIndex(*this, "DeadZone");
}

void RopeItem::BeginGame() {
    GameItem::BeginGame();
    if (Game* g = game.Get()) g->AddRopeItem(this);
}

void RopeItem::OnUpdate() { UpdateRope(); }

void RopeItem::UpdateRope() {
    engine::LineRenderer* line = ropeLine.Get();
    // A line that InitLine could not set up may have fewer than two points, so index 1 is written
    // only when it exists.
    if (isRopeCut || !line || !item || line->PositionCount() < 2) return;
    line->SetPosition(1, item->Position());
}

void RopeItem::CheckCut(glm::vec3 from, glm::vec3 to) {
    if (isRopeCut || !holder || !item) return;
    if (Tarvex::Utils::IsIntersect2D(from, to, holder->Position(), item->Position())) CutTheRope();
}

void RopeItem::CutTheRope() {
    if (isRopeCut) return;
    // Set before any outside call, so a handler that cuts the rope again returns at once.
    isRopeCut = true;
    if (Game* g = game.Get()) g->RemoveRopeItem(this);
    engine::DistanceJoint2D* joint = distanceJoint.Get();
    if (joint) joint->SetEnabled(false);
    if (ropeLine) ropeLine->SetPositionCount(0);
    // The velocity comes from the body on the joint's own node, not from item; without a joint or
    // body, no event is raised.
    const engine::Rigidbody2D* hanging = joint ? joint->GetNode()->GetComponent<engine::Rigidbody2D>() : nullptr;
    if (hanging) RopeCutEvent.Invoke(engine::CallArg(hanging->Velocity()));
}

void RopeItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (deadZoneLayer < 0 || other.GetNode()->Layer() != deadZoneLayer) return;
    // Leaves the level's list before deleting itself; RopeCutEvent is not raised on this path.
    if (Game* g = game.Get()) g->RemoveRopeItem(this);
    Delete();
}

void RopeItem::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&RopeItem::ropeLine>("ropeLine")
        .Field<&RopeItem::holder>("holder")
        .Field<&RopeItem::item>("item")
        .Field<&RopeItem::distanceJoint>("distanceJoint")
        .Field<&RopeItem::RopeCutEvent>("RopeCutEvent")
        .Operation<&RopeItem::CutTheRope>("CutTheRope");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::RopeItem, "PullThePinGame.RopeItem")
