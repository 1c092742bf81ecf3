/*
 * Decides the key's fate at its first decisive contact: a living hero opens the door, the water
 * layer loses the level. Both paths go through Collect, whose flag makes later contacts void.
 */
#include "games/pullpin/LockDoorKey.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/LayerLookup.h"
#include "games/pullpin/LockDoor.h"
#include "games/pullpin/SameScene.h"
#include "games/pullpin/Zombie.h"
#include "games/pullpin/hazards/Touched.h"

namespace PullThePinGame {

void LockDoorKey::BeginGame() {
    GameItem::BeginGame();
    _rid2D = GetNode()->GetComponent<engine::Rigidbody2D>();
    WaterLayer = LayerIndex(*this, "Water");
}

void LockDoorKey::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::Node* other = collision.node;
    if (isCollect || HasEnd() || !SameScene(other, GetNode())) return;
    if (Zombie* hero = Touched<Zombie>(collision); hero && !hero->IsDead()) {
        // Leaves the simulation before the door moves the key, so physics does not disturb the
        // flight.
        Collect();
        if (LockDoor* door = _lockdoor.Get()) door->OnOpenDoor();
        return;
    }
    if (other->Layer() != WaterLayer) return;
    Collect();
    if (engine::Node* smoke = objSmoke.Get()) {
        smoke->SetActive(true);
        // Moved out to the key's parent, keeping its world pose, because destroying the key below
        // would take a child node with it.
        smoke->SetParent(GetNode()->Parent(), true);
    }
    SetLose();
    engine::Destroy(GetNode());
}

// Does not destroy the node: after the hero's touch the door still has to fly it into the lock.
void LockDoorKey::Collect() {
    isCollect = true;
    if (engine::Rigidbody2D* body = _rid2D.Get()) {
        body->SetBodyType(engine::BodyType2D::STATIC);
        body->simulated = false;
    }
}

void LockDoorKey::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&LockDoorKey::_lockdoor>("_lockdoor").Field<&LockDoorKey::objSmoke>("objSmoke");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::LockDoorKey, "PullThePinGame.LockDoorKey")
