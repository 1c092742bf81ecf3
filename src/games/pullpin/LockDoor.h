#pragma once
// A locked door in the hero's way. Its key (LockDoorKey), once the hero touches it, flies into the
// lock at tfMiddlePosition growing to three times its size over a second, vanishes, and 0.1 s later
// the door (tfDoor) is gone and the way is open.
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "games/pullpin/GameItem.h"

namespace engine {
class TypeBuilder;
}

namespace PullThePinGame {

class LockDoor : public GameItem {
public:
    static constexpr float KEY_SCALE = 3;        // the key's size in the lock, times its own
    static constexpr float OPEN_DELAY = 0.1f;    // seconds from the key's going to the open way

    // --- level data
    engine::Ref<engine::Node> objKey;            // the key node that flies into the lock
    engine::Ref<engine::Node> tfDoor;            // what blocks the way, hidden once open
    engine::Ref<engine::Node> tfMiddlePosition;  // the lock

    bool isDoorOpen = false;

    // Called by the key; once. A key destroyed on its way is left alone and the door opens all the same.
    void OnOpenDoor();

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Task OpenDoor();
};

}  // namespace PullThePinGame
