#pragma once
// What the villains and the animals share: a character (Character's state machine, walking, look-ahead
// and contacts unchanged) with a target it chases or attacks, a relay of its model's animation events
// whose moments (a throw, a punch, a grab) carry out its attacks, a dissolve after death and removal
// DISAPPEAR_TIMER later, and a level lost FINISH_TIMER after it grabbed the girl. Tied characters are
// never chased, attacked or grabbed.
//
// Every handler of an animation event or a delayed step finds its target still there or does nothing:
// targets are weak handles.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/data/PersistentCalls.h"
#include "games/pullpin/Character.h"
#include "games/pullpin/DissolveMaterials.h"

namespace engine {
class MeshRenderer;
class Texture;
}  // namespace engine

namespace Characters {
class HumanAnimationCatcher;
}

namespace PullThePinGame {

class Villain : public Character {
public:
    static constexpr float DISAPPEAR_TIMER = 2;  // seconds from death to removal; it dissolves over the last one
    static constexpr float FINISH_TIMER = 1;     // seconds from a grab to the lost level
    static constexpr float CHASE_SPEED = 4;      // times startSpeed

    // --- level data
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::Texture> dissolveTexture;
    engine::Ref<Characters::HumanAnimationCatcher> catcher;  // found on the animator's node when not set
    engine::Ref<engine::Node> dummyParents;                  // where a grabbed girl's model is carried

    DissolveMaterials dissolve;
    engine::Ref<Character> target;  // chased, attacked or grabbed
    glm::vec3 throwDirection{0};    // unit, from the display toward the target when the attack began

    void BeginGame() override;
    void UpdateGame(float dt) override;
    void TriggerDead() override;
    // Leaves the level.
    void TriggerHitDeadZone() override;

    static void Describe(engine::TypeBuilder& t);

protected:
    // Subscribes the kind's animation events; runs once for each relay.
    virtual void ListenTo(Characters::HumanAnimationCatcher& relay) {}
    // Makes the level's pools the kind will ask for.
    virtual void CreatePools(Game& level) {}

    // A character that may be gone after: there, and not tied up.
    static bool IsFree(const Character* other) { return other && !other->IsTiedUp(); }
    // The character on a node the look-ahead saw, if it is free.
    static Character* FreeCharacterOn(engine::Node* node);

    // Runs at CHASE_SPEED toward it.
    void Chase(Character& victim);
    // Turns to it and attacks (the state freezes with an animator); the throw aims from the display.
    void Attack(Character& victim);
    // Turns to the girl and grabs her: the level is lost FINISH_TIMER later.
    void Grab(Character& girl);
    // The grab frame: the target's model goes into dummyParents and the target is caught. When the
    // target, its model or dummyParents is gone, a guarded kind logs it and loses the level at once;
    // the others leave it to the grab's own loss.
    void Carry(bool guarded);
    // The punch frame: the target dies.
    void Punch();
    // The throw frame: the projectile leaves the hands (deadFXPoint) along throwDirection.
    using ThrowService = void (Game::*)(glm::vec2, glm::vec3, engine::Node*);
    void ThrowProjectile(ThrowService service);
    // The animator's "attack" trigger, cleared so that the attack is not played again.
    void ClearAttackTrigger();
    // Contacts a villain leaves alone: while winning, attacking or dead, and once its state is frozen.
    bool IgnoresContacts() const;

    // Calls handler on this villain each time event is raised while the level runs.
    template <class V>
    void Listen(engine::PersistentCalls& event, void (V::*handler)()) {
        const engine::Ref<V> self(static_cast<V*>(this));
        event.AddListener([self, handler](const engine::CallArg&) {
            if (V* v = self.Get(); v && v->isGameBegin) (v->*handler)();
        });
    }

private:
    engine::Ref<Characters::HumanAnimationCatcher> listenedCatcher;
};

}  // namespace PullThePinGame
