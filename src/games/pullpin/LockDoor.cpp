/*
 * Opens the door once: OnOpenDoor starts a task that spreads the key's flight over frames, removes
 * the key, waits briefly, then gives a haptic tap and hides the door.
 */
#include "games/pullpin/LockDoor.h"

#include "audio/HapticFeedback.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"

namespace PullThePinGame {

void LockDoor::OnOpenDoor() {
    // The flag is set before the task starts, so a second call cannot launch another flight.
    if (isDoorOpen) return;
    isDoorOpen = true;
    StartTask(OpenDoor());
}

engine::Task LockDoor::OpenDoor() {
    const glm::vec3 lock = (tfMiddlePosition ? tfMiddlePosition->Position() : GetNode()->Position()) + glm::vec3(0, 0, -1);
    // Each step mixes from the current position, not the starting one, so the steps compound: at t
    // = 0.5 the key covers half of what remains. The reference is fetched anew every frame because
    // the key may vanish between frames.
    for (float t = 0; t <= 1; t += Time().deltaTime) {
        engine::Node* key = objKey.Get();
        if (!key) break;
        key->SetPosition(glm::mix(key->Position(), lock, t));
        key->SetLocalScale(glm::mix(key->LocalScale(), glm::vec3(KEY_SCALE), t));
        co_await engine::NextFrame();
    }
    if (engine::Node* key = objKey.Get()) engine::Destroy(key);
    co_await engine::Seconds(OPEN_DELAY);
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactHeavy);
    if (tfDoor) tfDoor->SetActive(false);
}

void LockDoor::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&LockDoor::objKey>("objKey")
        .Field<&LockDoor::tfDoor>("tfDoor")
        .Field<&LockDoor::tfMiddlePosition>("tfMiddlePosition")
        .Operation<&LockDoor::OnOpenDoor>("OnOpenDoor");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::LockDoor, "PullThePinGame.LockDoor")
