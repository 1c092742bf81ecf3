/*
 * Watches a straight line each frame until a target is first on it, then fires once. UpdateGame
 * calls CheckHit, which hands a living character to HitCharacter or a bomb to Discharge, and the
 * subclass brings either one to Blast. Blast sets isHitSomeThing, which ends the checks, and
 * starts the task that removes the gun.
 */
#include "games/pullpin/hazards/Gun.h"

#include "audio/HapticFeedback.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Physics2D.h"
#include "games/pullpin/Character.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/LayerLookup.h"
#include "games/pullpin/SameScene.h"
#include "games/pullpin/hazards/Bomb.h"

namespace PullThePinGame {

void Gun::OnCreate() {
    GameItem::OnCreate();
    // glm's quat takes w first, so this is the identity: no turn at all.
    if (tfIcon) tfIcon->SetRotation(glm::quat(1, 0, 0, 0));
}

void Gun::BeginGame() {
    GameItem::BeginGame();
    if (Game* g = game.Get()) g->InitializeExplosionPool();
    raycastMask = LayerMaskOf(*this, {Character::CHARACTER_LAYER, "Obstacle", Character::GROUND_LAYER, "PinBody"});
}

void Gun::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    if (game && !isHitSomeThing) CheckHit();
}

void Gun::CheckHit() {
    engine::World* world = GetWorld();
    engine::Node* muzzle = tfCheckingPoint.Get();
    if (!world || !muzzle) return;
    const glm::vec2 from(muzzle->Position());
    // The muzzle's offset from the gun's origin is the aim, so moving tfCheckingPoint also turns
    // the line of fire.
    const glm::vec2 along = from - glm::vec2(GetNode()->Position());
    const auto hit = engine::Physics2D::Raycast(*world, from, along, RANGE, raycastMask);
    engine::Node* target = hit ? hit->node.Get() : nullptr;
    if (!SameScene(target, GetNode())) return;
    if (Character* victim = target->GetComponentInParent<Character>(); victim && !victim->IsDead())
        HitCharacter(*victim);
    // If HitCharacter has just shot, isHitSomeThing is set and the same hit cannot fire again.
    if (Bomb* bomb = target->GetComponentInParent<Bomb>(); bomb && !isHitSomeThing) {
        Discharge();
        bomb->Explode();
    }
}

void Gun::Blast(engine::Node* blast) {
    isHitSomeThing = true;
    if (blast) {
        // Moved out from under the gun, or it would be destroyed along with it.
        blast->SetParent(GetNode()->Parent(), true);
        blast->SetActive(true);
    }
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactHeavy);
    StartTask(EndAfterBlast());
}

engine::Task Gun::EndAfterBlast() {
    // The shot is at 0 s, the explosion at 0.5 s and the removal at about 0.6 s.
    co_await engine::Seconds(BLAST_TIME);
    if (Game* g = game.Get()) g->GenerateExplosionFXAt(GetNode()->Position());
    engine::Destroy(GetNode(), REMOVE_DELAY);
}

void Gun::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&Gun::tfCheckingPoint>("tfCheckingPoint").Field<&Gun::tfIcon>("tfIcon");
}

}  // namespace PullThePinGame
