#pragma once
// The chair a girl is tied to. When the hero touches it the chair falls over, its rope goes, and the
// girl stands up where she is and looks around for him. Every touch replays the chair's fall; the girl
// is untied only once.
//
// The girl sits as a child of the chair, which stands under the level's characters parent so that she
// counts among its characters; freed, she moves under the chair's parent.
#include "engine/core/Object.h"
#include "games/pullpin/GameItem.h"

namespace engine {
class Animator;
class Collider2D;
class TypeBuilder;
}  // namespace engine

namespace PullThePinGame {

class Character;

class ChairItem : public GameItem {
public:
    // --- level data
    engine::Ref<Character> girl;                  // the tied girl
    engine::Ref<engine::Node> rope;               // hidden when she is freed; optional
    engine::Ref<engine::Animator> chairAnimator;  // "fall"; optional

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace PullThePinGame
