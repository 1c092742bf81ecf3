/*
 * Registers the goal component under its level-data name and binds `_exitDoor`, the reference
 * through which it knows its door.
 */
#include "games/pullpin/ExitDoorColliderCheck.h"

#include "engine/data/TypeRegistry.h"
#include "games/pullpin/ExitDoor.h"

namespace PullThePinGame {

void ExitDoorColliderCheck::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&ExitDoorColliderCheck::_exitDoor>("_exitDoor");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::ExitDoorColliderCheck, "PullThePinGame.ExitDoorColliderCheck")
