#pragma once
// The goal of an exit door, on the layer "EndPoint" where the hero's look-ahead and contacts find it;
// the hero who reaches it starts the door's walk-in.
#include "engine/core/Object.h"
#include "games/pullpin/GameItem.h"

namespace engine {
class TypeBuilder;
}

namespace PullThePinGame {

class ExitDoor;

class ExitDoorColliderCheck : public GameItem {
public:
    engine::Ref<ExitDoor> _exitDoor;  // level data

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace PullThePinGame
