#pragma once
// An animal. It goes after any free character it can beat (CanBeatTarget: a lower role than its own),
// which panics and turns to run away; touching one, it roars and mauls it (dead at the attack's hit
// frame), then walks or stands again ATTACK_TIMER later. A tiger beats girls, villains, the hero and
// plain animals; a bear beats all of those and tigers.
//
// A plain animal (a pet) has the girl's role: it beats nothing, and it is one of the targets the hero
// must reach, so reaching it counts and its death loses the level, as the girl's does.
#include "audio/SoundIDs.h"
#include "games/pullpin/villains/Villain.h"

namespace PullThePinGame {

class Animal : public Villain {
public:
    static constexpr float ATTACK_TIMER = 1;  // seconds from a maul to walking on

    // --- level data
    ExSoundIDs ANIMAL_ROAR = ExSoundIDs::EMPTY;

    ROLE GetRole() override { return ROLE::GIRL; }
    virtual bool CanBeatTarget(ROLE role) { return role < GetRole(); }

    void UpdateGame(float dt) override;
    bool CheckHitTarget(engine::Node* seen) override;
    void TriggerHitOtherCharacter(Character* other) override;
    void TriggerDead() override;
    void TriggerHitDeadZone() override;
    void TriggerWin() override;
    void TriggerDetected() override;

    // Animation event: the hit frame of the attack.
    void OnAttackHitEvent();

    static void Describe(engine::TypeBuilder& t);

protected:
    void ListenTo(Characters::HumanAnimationCatcher& relay) override;
    void CreatePools(Game& level) override;

private:
    // One of the level's targets (the pet).
    bool IsTarget() { return GetRole() == ROLE::GIRL; }
    void Roar();
};

class Tiger : public Animal {
public:
    ROLE GetRole() override { return ROLE::TIGER; }
};

class Bear : public Animal {
public:
    ROLE GetRole() override { return ROLE::BEAR; }
};

}  // namespace PullThePinGame
