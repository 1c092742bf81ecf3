#pragma once
// A gun on the wall that shoots once: at the first frame its line of fire (from the gun through its
// muzzle, RANGE long) reaches a living character or a bomb before any ground or pin body. Pulling the
// pin that stood in the way is what makes it shoot. The shot shows the blast node (which outlives
// the gun), and the gun goes away in an explosion BLAST_TIME later.
//
// FireGun burns what it hits, FreezeGun freezes it; a bomb in the line of fire takes the shot instead
// and explodes.
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "games/pullpin/GameItem.h"

namespace engine {
class TypeBuilder;
}

namespace PullThePinGame {

class Character;

class Gun : public GameItem {
public:
    static constexpr float RANGE = 10;           // world units of the line of fire
    static constexpr float BLAST_TIME = 0.5f;    // seconds from the shot to the gun's explosion
    static constexpr float REMOVE_DELAY = 0.1f;  // seconds from that explosion to the gun's removal

    // --- level data
    engine::Ref<engine::Node> tfCheckingPoint;  // the muzzle
    engine::Ref<engine::Node> tfIcon;           // kept upright whatever the gun's turn

    int raycastMask = 0;          // "Character", "Obstacle", "Ground", "PinBody"
    bool isHitSomeThing = false;  // it has shot

    void OnCreate() override;
    void BeginGame() override;
    void UpdateGame(float dt) override;

    // Looks along the line of fire and shoots at a living character or a bomb there.
    void CheckHit();

    static void Describe(engine::TypeBuilder& t);

protected:
    // What the shot does to a living character: the kind's reaction, its shot included.
    virtual void HitCharacter(Character& victim) = 0;
    // The kind's shot (onFire, onFreeze).
    virtual void Discharge() = 0;
    // The shot every gun makes: blast shown under the gun's parent, a heavy pulse, and the gun's end
    // after BLAST_TIME.
    void Blast(engine::Node* blast);

private:
    engine::Task EndAfterBlast();
};

}  // namespace PullThePinGame
