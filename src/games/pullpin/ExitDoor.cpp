/*
 * Plays the ending at the exit: the door opens, the character slides to its centre line and then
 * inside, the door closes and the level is won. OnAnimationStart starts this once as a task on the
 * level, and WalkIn waits between its stages. Each way out of WalkIn calls SetWin, so a lost door
 * or character does not keep the level from ending.
 */
#include "games/pullpin/ExitDoor.h"

#include "audio/HapticFeedback.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/SoundCues.h"

namespace PullThePinGame {

void ExitDoor::OnCreate() {
    GameItem::OnCreate();
    if (tfPhysicChecking) tfPhysicChecking->SetRotation(glm::quat(1, 0, 0, 0));
}

void ExitDoor::OnAnimationStart(engine::Node* objCharactor) {
    Game* level = game.Get();
    if (isActiveAnimation || !level || level->HasEnd()) return;
    isActiveAnimation = true;
    // The task gets references to door and walker, not pointers, because either may go away during
    // a wait; they are looked up again after it.
    level->StartTask(WalkIn(*level, engine::Ref<ExitDoor>(this), engine::Ref<engine::Node>(objCharactor)));
}

engine::Task ExitDoor::WalkIn(Game& level, engine::Ref<ExitDoor> door, engine::Ref<engine::Node> walker) {
    if (ExitDoor* d = door.Get(); d && d->_doorAnim) d->_doorAnim->SetTrigger("open");
    PlaySound(ExSoundIDs::SFX_EXITDOOR);
    co_await engine::Seconds(OPEN_TIME);

    ExitDoor* d = door.Get();
    engine::Node* hero = walker.Get();
    if (!d || !d->GetNode()->ActiveInHierarchy() || !hero) {
        level.SetWin();
        co_return;
    }
    // Makes the targets below relative to the door, where x = 0 is its centre line.
    hero->SetParent(d->GetNode(), true);
    const glm::vec3 local = hero->LocalPosition();
    co_await Approach(level, walker, {0, local.y, local.z}, CENTRE_RATE);

    if (!walker) {
        level.SetWin();
        co_return;
    }
    HapticFeedback::Generate(level.GetWorld(), UIFeedbackType::ImpactHeavy);
    co_await Approach(level, walker, {0, walker->LocalPosition().y, ENTER_DEPTH}, ENTER_RATE);

    if (ExitDoor* closing = door.Get(); closing && closing->_doorAnim) closing->_doorAnim->SetTrigger("close");
    co_await engine::Seconds(CLOSE_TIME);
    level.SetWin();
}

// Mixes from the current position with a growing t, so each frame covers a larger share of what is
// left. With steps of 0.25, a distance of 1 shrinks to 1, 0.75, 0.375 and 0.094; the walker ends
// close to the target, not exactly on it. The loop lasts about 1 / rate seconds.
engine::Task ExitDoor::Approach(Game& level, engine::Ref<engine::Node> walker, glm::vec3 to, float rate) {
    for (float t = 0; t < 1; t += rate * level.Time().deltaTime) {
        engine::Node* hero = walker.Get();
        if (!hero) co_return;
        hero->SetLocalPosition(glm::mix(hero->LocalPosition(), to, t));
        co_await engine::NextFrame();
    }
}

void ExitDoor::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&ExitDoor::_doorAnim>("_doorAnim")
        .Field<&ExitDoor::tfPhysicChecking>("tfPhysicChecking");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::ExitDoor, "PullThePinGame.ExitDoor")
