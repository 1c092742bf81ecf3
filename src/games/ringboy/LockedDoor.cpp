/*
 * Turns the button's on and off into the animator flag "open", and turns the animator's events
 * into motion and sound. The switch itself does not move the panel: it starts to slide once
 * OnOpening or OnClosing is called.
 */
#include "games/ringboy/LockedDoor.h"

#include "audio/SoundSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace RingBoyGame {

void LockedDoor::OnCreate() {
    ActiveItem::OnCreate();
    // Read before any slide, since both targets are worked out from it.
    if (const engine::Node* moving = panel.Get()) closedPosition = moving->LocalPosition();
}

void LockedDoor::TriggerActive() {
    if (engine::Animator* a = animator.Get()) a->SetBool("open", true);
}

void LockedDoor::TriggerDeactive() {
    if (engine::Animator* a = animator.Get()) a->SetBool("open", false);
}

void LockedDoor::OnSoundTrigger() {
    if (SoundSystem* sounds = SoundSystem::Instance()) sounds->PlaySFX(ExSoundIDs::SFX_CLANK);
}

void LockedDoor::SlideTo(const glm::vec3& localPosition) {
    engine::Node* moving = panel.Get();
    if (!moving) return;
    // A door reversed in mid-slide would otherwise have two tweens pulling the panel to different
    // places.
    engine::Tweens::Cancel(moving);
    engine::Tween::LocalMove(moving, localPosition, slideSeconds).SetEase(engine::Ease::OUT_QUAD);
}

// The target is absolute, so repeated openings do not add up: closed at (2, 0, 1) with offset (0,
// -3, 0) gives (2, -3, 1) each time.
void LockedDoor::OnOpening() { SlideTo(closedPosition + openOffset); }

void LockedDoor::OnClosing() { SlideTo(closedPosition); }

void LockedDoor::Describe(engine::TypeBuilder& t) {
    ActiveItem::Describe(t);
    t.Field<&LockedDoor::animator>("animator")
        .Field<&LockedDoor::panel>("panel")
        .Field<&LockedDoor::openOffset>("openOffset")
        .Field<&LockedDoor::slideSeconds>("slideSeconds")
        .Operation<&LockedDoor::OnSoundTrigger>("OnSoundTrigger")
        .Operation<&LockedDoor::OnOpening>("OnOpening")
        .Operation<&LockedDoor::OnClosing>("OnClosing");
}

}  // namespace RingBoyGame

ENGINE_REGISTER_COMPONENT(RingBoyGame::LockedDoor, "RingBoyGame.LockedDoor")
