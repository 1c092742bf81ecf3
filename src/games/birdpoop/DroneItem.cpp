/*
 * Drops poops in bursts and switches the flyer's animation to match. OnMoving(true) zeroes
 * currentDrop, which lets UpdateGame drop again, spaced by TIMEDELAYDROP, until MAXDROP is reached
 * and it calls OnIdle. BirdPoopBot reads the same count to tell when a burst is over. Apart from
 * the drops, bumping into a character can knock it over and score.
 */
#include "games/birdpoop/DroneItem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collision3D.h"
#include "engine/scene/NodeTemplate.h"
#include "framework/characters/Character.h"
#include "games/birdpoop/DropItem.h"
#include "games/birdpoop/Game.h"

namespace BirdPoopGame {

std::string DroneItem::DataFault() const {
    if (!dropTemplate) return "dropTemplate is not set";
    if (!tfDropPosition) return "tfDropPosition is not set";
    return {};
}

void DroneItem::OnMoving(bool isMoving) {
    // Cleared for both values so that the next OnIdle sets its trigger again.
    isIdle = false;
    engine::Animator* anim = DroneAnim.Get();
    if (isMoving) {
        if (anim) anim->SetTrigger("start");
        currentDrop = 0;
    } else if (anim) {
        anim->SetTrigger("idle");
    }
}

void DroneItem::OnIdle() {
    if (isIdle) return;
    isIdle = true;
    if (engine::Animator* anim = DroneAnim.Get()) anim->SetTrigger("idle");
}

void DroneItem::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    if (currentTime > 0) {
        // The timer also runs down after a burst, so a new burst begins on the first update that
        // finds it used up.
        currentTime -= dt;
    } else if (currentDrop < MAXDROP) {
        OnDropPoop();
        // Counted even when OnDropPoop builds nothing, so the burst still ends.
        ++currentDrop;
        currentTime = TIMEDELAYDROP;
        if (currentDrop >= MAXDROP) OnIdle();
    }
}

void DroneItem::OnDropPoop() {
    Game* g = game.Get();
    engine::World* world = GetWorld();
    const engine::NodeTemplate* source = dropTemplate.Get();
    engine::Node* at = tfDropPosition.Get();
    if (!g || !world || !source || !at) return;
    engine::Node* poop = engine::Instantiate(*world, *source, at);
    if (!poop) return;
    // Scattered in the drop node's own axes first, then detached so it does not travel with the
    // flyer, and activated last.
    poop->SetLocalPosition({Rand().Range(-detalPos, detalPos), 0, Rand().Range(-detalPos, detalPos)});
    poop->SetParent(nullptr, true);
    poop->SetActive(true);
    if (auto* item = poop->GetComponent<DropItem>()) g->AddObject(item);
}

void DroneItem::OnCollisionEnter3D(const engine::Collision3D& collision) {
    Game* g = game.Get();
    if (!g || !collision.node) return;
    auto* bystander = collision.node->GetComponent<Characters::Character>();
    if (bystander && bystander->KnockOver(collision.collider, FALL_DELAY)) g->OnScore();
}

void DroneItem::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&DroneItem::DroneAnim>("DroneAnim")
        .Field<&DroneItem::dropTemplate>("dropTemplate")
        .Field<&DroneItem::tfDropPosition>("tfDropPosition");
}

}  // namespace BirdPoopGame

ENGINE_REGISTER_COMPONENT(BirdPoopGame::DroneItem, "BirdPoopGame.DroneItem")
