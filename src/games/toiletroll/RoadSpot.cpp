/*
 * Turns a road, a distance and an offset into a fixed pose when the node is created; later changes
 * to these fields move nothing.
 */
#include "games/toiletroll/RoadSpot.h"

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/BezierPath.h"

namespace RollGame {

std::string RoadSpot::DataFault() const {
    if (!road) return "road: the road the spot is on is not set";
    if (distance < 0 || distance > road->Length())
        return "distance: " + std::to_string(distance) + " is off its road, which is " + std::to_string(road->Length()) + " long";
    return {};
}

void RoadSpot::OnCreate() {
    const engine::BezierPath* path = road.Get();
    if (!path) return;
    const glm::quat rotation = path->RotationAtDistance(distance, engine::EndOfPathInstruction::STOP);
    engine::Node* node = GetNode();
    // The offset is turned by the road before it is added: with a road rotation of 90 degrees
    // about y, an offset x of 2 moves the node 2 along -z.
    node->SetPosition(path->PointAtDistance(distance, engine::EndOfPathInstruction::STOP) +
                      rotation * glm::vec3(offset.x, offset.y, 0));
    node->SetRotation(rotation);
}

void RoadSpot::Describe(engine::TypeBuilder& t) {
    t.Field<&RoadSpot::road>("road").Field<&RoadSpot::distance>("distance").Field<&RoadSpot::offset>("offset");
}

}  // namespace RollGame

ENGINE_REGISTER_COMPONENT(RollGame::RoadSpot, "RollGame.RoadSpot")
