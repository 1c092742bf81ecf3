/*
 * Switches a button's items according to what enters or leaves its trigger. The three button kinds
 * differ only in when they call Pressed and Released; those two keep isActive, the animator flag
 * and the items in step. IsPresser filters each trigger event first, so other colliders change
 * nothing.
 */
#include "games/ringboy/ActiveButton.h"

#include "audio/HapticFeedback.h"
#include "audio/SoundSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collider3D.h"
#include "games/ringboy/Game.h"

namespace RingBoyGame {

void ActiveButton::Pressed() {
    isActive = true;
    if (engine::Animator* a = animator.Get()) a->SetBool("pressed", true);
    ActiveItems();
    if (SoundSystem* sounds = SoundSystem::Instance())
        sounds->PlayRandomSFX(ExSoundIDs::SFX_COLLECT_ITEM_1, ExSoundIDs::SFX_COLLECT_ITEM_4);
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::Selection);
}

void ActiveButton::Released() {
    isActive = false;
    if (engine::Animator* a = animator.Get()) a->SetBool("pressed", false);
    DeactiveItems();
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactLight);
}

void ActiveButton::ActiveItems() {
    // References that no longer lead to an item are skipped, so one missing item does not stop the
    // rest.
    for (const auto& ref : items)
        if (ActiveItem* item = ref.Get()) item->TriggerActive();
}

void ActiveButton::DeactiveItems() {
    for (const auto& ref : items)
        if (ActiveItem* item = ref.Get()) item->TriggerDeactive();
}

bool ActiveButton::IsPresser(const engine::Collider3D& other, bool guardsToo) const {
    const Game* g = game.Get();
    if (!g) return false;
    const int layer = other.GetNode()->Layer();
    // The layers are read from the game at each call; guards count only when the caller asks for
    // them.
    return layer == g->CharacterLayer() || (guardsToo && layer == g->EnemyLayer());
}

void ActiveButton::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&ActiveButton::animator>("animator").Field<&ActiveButton::items>("items");
}

void HoldButton::OnTriggerEnter3D(engine::Collider3D& other) {
    if (!IsPresser(other, false)) return;
    // Counting lets several colliders share the button: with two on it the count is 2, and when
    // one leaves it is 1 and the button stays down.
    ++count;
    if (!isActive) Pressed();
}

void HoldButton::OnTriggerExit3D(engine::Collider3D& other) {
    // An exit of a body that entered before the button joined its game was never counted.
    if (!IsPresser(other, false) || count == 0) return;
    if (--count == 0) Released();
}

void OneTimeButton::OnTriggerEnter3D(engine::Collider3D& other) {
    // Nothing here calls Released, so isActive stays true after the first press and later entries
    // do nothing.
    if (IsPresser(other, false) && !isActive) Pressed();
}

void TurnButton::OnTriggerEnter3D(engine::Collider3D& other) {
    if (!IsPresser(other, true)) return;
    // Only entries toggle: staying on the button or leaving it keeps the state, and a second
    // presser entering while the first still stands there switches it back.
    if (isActive) Released();
    else Pressed();
}

}  // namespace RingBoyGame

ENGINE_REGISTER_COMPONENT(RingBoyGame::HoldButton, "RingBoyGame.HoldButton")
ENGINE_REGISTER_COMPONENT(RingBoyGame::OneTimeButton, "RingBoyGame.OneTimeButton")
ENGINE_REGISTER_COMPONENT(RingBoyGame::TurnButton, "RingBoyGame.TurnButton")
