#pragma once
// A door that a button opens: switched on and off it sets its animator's flag "open". The animator's
// states move the door through the level's animation events: OnOpening slides the panel (the door's
// solid part) by openOffset in its parent's frame, OnClosing slides it back, OnSoundTrigger clanks.
//
// Guards see and walk as if it were shut: the level's sight lines and walkable floor are made when the
// level starts.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "games/ringboy/ActiveItem.h"

namespace engine {
class Animator;
class TypeBuilder;
}  // namespace engine

namespace RingBoyGame {

class LockedDoor : public ActiveItem {
public:
    // --- level data
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Node> panel;      // slides; may be absent
    glm::vec3 openOffset{0};              // in the panel's parent's frame
    float slideSeconds = 0.4f;

    // --- state
    glm::vec3 closedPosition{0};  // the panel's local position when created

    void TriggerActive() override;
    void TriggerDeactive() override;
    // --- animation events
    void OnSoundTrigger();
    void OnOpening();
    void OnClosing();

    void OnCreate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    void SlideTo(const glm::vec3& localPosition);
};

}  // namespace RingBoyGame
