/*
 * Flies a thrown object in a straight line and decides which contacts count as a hit.
 * OnTriggerEnter2D filters by layer and thrower, then calls the virtual Explode, where subclasses
 * such as Booger add their effect. ReturnToPool and Transform are shared helpers for ending a
 * flight and for swapping a victim for something else.
 */
#include "games/pullpin/projectiles/Bullet.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "games/pullpin/Character.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/LayerLookup.h"

namespace PullThePinGame {

void Bullet::OnCreate() {
    GameItem::OnCreate();
    groundLayer = LayerIndex(*this, Character::GROUND_LAYER);
    pinLayer = LayerIndex(*this, "PinBody");
    characterLayer = LayerIndex(*this, Character::CHARACTER_LAYER);
}

void Bullet::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    engine::Node* node = GetNode();
    // The launch direction is a world direction (the thrower aims at its target), so the flight keeps
    // to it whatever the model's own turn.
    if (IsFlying() && node->ActiveInHierarchy()) node->Translate(direction * dt);
}

// The bullet starts close to its thrower, so the thrower's node, its children and colliders moved
// by its body must all be ruled out. Without an owner nobody is.
bool Bullet::IsThrower(const engine::Collider2D& other) const {
    const engine::Node* thrower = owner.Get();
    if (!thrower) return false;
    const engine::Node* node = other.GetNode();
    const engine::Rigidbody2D* body = other.AttachedBody();
    return node == thrower || node->IsChildOf(thrower) || (body && body->GetNode() == thrower);
}

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsFlying() || IsThrower(other)) return;
    engine::Node* node = other.GetNode();
    const int layer = node->Layer();
    if (layer == characterLayer) {
        const Character* character = node->GetComponentInParent<Character>();
        // The bullet flies on past a tied-up character and can still hit what is behind.
        if (character && character->IsTiedUp()) return;
    } else if (layer != groundLayer && layer != pinLayer) {
        return;
    }
    Explode(node);
}

// Only marks the bullet as spent; go is there for overrides.
void Bullet::Explode(engine::Node* go) { isExplode = true; }

void Bullet::ReturnToPool() {
    // Without a deactiveObj callback the node is left as it is.
    if (deactiveObj) deactiveObj(GetNode());
}

bool Bullet::Transform(Character& victim, void (Game::*spawn)(glm::vec3, glm::quat, bool)) {
    Game* g = game.Get();
    if (!g || victim.IsDeleted()) return false;
    // Position, turn and role are read before TurnIntoOtherThing, which ends the victim as a
    // character; the replacement then appears in the same place, facing the same way. The last
    // spawn argument is true for GIRL and MAIN_CHAR.
    const glm::vec3 position = victim.GetNode()->Position();
    const glm::quat turn = victim.display ? victim.display->Rotation() : glm::quat(1, 0, 0, 0);
    const ROLE role = victim.GetRole();
    victim.TurnIntoOtherThing();
    (g->*spawn)(position, turn, role == ROLE::GIRL || role == ROLE::MAIN_CHAR);
    return true;
}

void Bullet::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&Bullet::display>("display").Field<&Bullet::speed>("speed");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::Bullet, "PullThePinGame.Bullet")
