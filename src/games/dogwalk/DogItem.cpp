/*
 * Runs the dog's cycle of walking and stopping. OnMoving switches between the two, and UpdateGame
 * counts down while the dog stands, then calls OnDropPoop, which places the dropped object, hands
 * it to the game and scores. Drops and footprints wait until OnFirstPress sets isStart, and end
 * when OnWin clears it. The gauge and the warning zone are switched together through ShowGauge.
 * Knocking over a bystander is a second way to score.
 */
#include "games/dogwalk/DogItem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Collision3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/scene/NodeTemplate.h"
#include "framework/characters/Character.h"
#include "framework/characters/Emoji.h"
#include "framework/helpers/UITouchControl.h"
#include "games/dogwalk/Game.h"
#include "games/dogwalk/PoopItem.h"

namespace AwkwardGame {

std::string DogItem::DataFault() const {
    if (!dropTemplate) return "dropTemplate is not set";
    if (!tfDropPosition) return "tfDropPosition is not set";
    if (!objWarning) return "objWarning is not set";
    return {};
}

void DogItem::OnCreate() {
    GameItem::OnCreate();
    ShowGauge(false);
}

void DogItem::ShowGauge(bool shown) {
    if (Helpers::UITouchControl* gauge = _uiTouch.Get()) gauge->ShowLoading(shown);
    if (engine::Node* zone = objWarning.Get()) zone->SetActive(shown);
}

void DogItem::OnFirstPress() {
    isStart = true;
    currentTime = TIMEDELAYDROP;
}

void DogItem::OnWin() { isStart = false; }

void DogItem::OnScore() { engine::LogInfo("Have score!"); }

void DogItem::OnMoving(bool isMoving) {
    // Acts on changes only, so repeated calls with the same value don't restart the drop count or
    // send the trigger again.
    if (isMoving == isMove) return;
    isMove = isMoving;
    Game* g = game.Get();
    // Every stop gets its own allowance of MAXDROP. The countdown in currentTime is not reset
    // here, so time left from a broken-off stop carries over to the next one.
    currentDrop = 0;
    if (isMoving) {
        isDrop = false;
        if (engine::Animator* anim = DroneAnim.Get()) anim->SetTrigger("walk");
        if (engine::Collider3D* col = _col.Get()) col->SetEnabled(true);
        ShowGauge(false);
    } else {
        isDrop = true;
        if (engine::Animator* anim = DroneAnim.Get()) anim->SetTrigger("idle");
        if (engine::Collider3D* col = _col.Get()) col->SetEnabled(false);
        if (g && g->CanPoop()) {
            ShowGauge(true);
            g->OnResetDistance();
        }
    }
    if (g)
        if (engine::Node* hint = g->objTutPoop.Get()) hint->SetActive(isMoving);
}

void DogItem::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    if (!isStart) return;
    if (!isMove) {
        if (currentTime > 0) {
            currentTime -= dt;
            // The gauge fills as the time runs out: with a delay of 2 s and 0.5 s left it shows
            // 0.75. The last step can take currentTime below zero, so the value passed may end
            // slightly above 1.
            if (Helpers::UITouchControl* gauge = _uiTouch.Get()) gauge->OnUpdateLoading(1 - currentTime / TIMEDELAYDROP);
        } else if (isDrop && currentDrop < MAXDROP) {
            OnDropPoop();
            // The restarted countdown spaces out further drops within the same stop. With MAXDROP
            // at 1 it runs down once more, but nothing falls until the dog has walked and stopped
            // again.
            ++currentDrop;
            currentTime = TIMEDELAYDROP;
            ShowGauge(false);
        }
    }
    // This timer also runs while the dog stands, so after setting off the first pair of prints may
    // come at any moment within TIMEFOOTSPRINT.
    currentTimeFootSprint -= dt;
    if (currentTimeFootSprint <= 0) {
        currentTimeFootSprint = TIMEFOOTSPRINT;
        if (isMove) {
            Footprint(tfFootsprint1.Get());
            Footprint(tfFootsprint2.Get());
        }
    }
}

void DogItem::Footprint(const engine::Node* at) {
    engine::World* world = GetWorld();
    const engine::NodeTemplate* source = footSprintTemplate.Get();
    if (!world || !source || !at) return;
    // No parent is given, so the print stays where the foot was while the dog walks on.
    if (engine::Node* print = engine::Instantiate(*world, *source, nullptr)) {
        print->SetPosition(at->Position());
        engine::Destroy(print, FOOTPRINT_SECONDS);
    }
}

void DogItem::OnDropPoop() {
    Game* g = game.Get();
    engine::World* world = GetWorld();
    const engine::NodeTemplate* source = dropTemplate.Get();
    const engine::Node* at = tfDropPosition.Get();
    if (!g || !world || !source || !at) return;
    if (engine::Node* poop = engine::Instantiate(*world, *source, nullptr)) {
        // Scatters along x and z only: with detalPos at 0.2 the object lands up to 0.2 off on
        // either axis, at the height of tfDropPosition. This keeps several drops of one stop from
        // piling up on a single point.
        const glm::vec3 scatter{Rand().Range(-detalPos, detalPos), 0, Rand().Range(-detalPos, detalPos)};
        poop->SetPosition(at->Position() + scatter);
        poop->SetActive(true);
        if (auto* item = poop->GetComponent<PoopItem>()) g->AddObject(item);
    }
    // The score counts even if the instance could not be made or carries no PoopItem; in those
    // cases the game just gets no object to keep.
    g->OnScore();
    if (Characters::Emoji* face = _emoji.Get()) face->OnRandomHappy();
}

void DogItem::OnCollisionEnter3D(const engine::Collision3D& collision) {
    Game* g = game.Get();
    if (!g || !collision.node) return;
    auto* bystander = collision.node->GetComponent<Characters::Character>();
    // KnockOver's result gates the score, so a contact for which it returns false counts nothing.
    if (bystander && bystander->KnockOver(collision.collider, FALL_DELAY)) g->OnScore();
}

void DogItem::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&DogItem::DroneAnim>("DroneAnim")
        .Field<&DogItem::dropTemplate>("dropTemplate")
        .Field<&DogItem::tfDropPosition>("tfDropPosition")
        .Field<&DogItem::tfFootsprint1>("tfFootsprint1")
        .Field<&DogItem::tfFootsprint2>("tfFootsprint2")
        .Field<&DogItem::footSprintTemplate>("footSprintTemplate")
        .Field<&DogItem::objWarning>("objWarning")
        .Field<&DogItem::_rid>("_rid")
        .Field<&DogItem::_col>("_col")
        .Field<&DogItem::_emoji>("_emoji")
        .Field<&DogItem::_uiTouch>("_uiTouch")
        .Field<&DogItem::MAXDROP>("MAXDROP")
        .Field<&DogItem::TIMEDELAYDROP>("TIMEDELAYDROP")
        .Field<&DogItem::TIMEFOOTSPRINT>("TIMEFOOTSPRINT")
        .Field<&DogItem::detalPos>("detalPos");
}

}  // namespace AwkwardGame

ENGINE_REGISTER_COMPONENT(AwkwardGame::DogItem, "AwkwardGame.DogItem")
