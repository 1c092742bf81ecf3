/*
 * Gives the level's heavy objects a type and a test for whether they move fast enough to kill.
 */
#include "games/pullpin/hazards/ObstacleItem.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace PullThePinGame {

const std::vector<std::pair<std::string, int>>& EnumNames(OBSTACLE_TYPE) {
    // The numbers must match OBSTACLE_TYPE's values; the unnamed parameter only picks the
    // overload.
    static const std::vector<std::pair<std::string, int>> names{{"ANVIL", 0}, {"TOILET", 1}, {"ROLLING_ROCK", 2}};
    return names;
}

bool ObstacleItem::IsDeadly() const {
    const engine::Rigidbody2D* rb = body.Get();
    // Speed in any direction counts, and strictly: velocity (1.5, 2) is exactly 2.5 and does not
    // kill.
    return rb && glm::length(rb->Velocity()) > KILL_SPEED;
}

void ObstacleItem::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&ObstacleItem::Type>("Type").Field<&ObstacleItem::body>("body");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::ObstacleItem, "PullThePinGame.ObstacleItem")
