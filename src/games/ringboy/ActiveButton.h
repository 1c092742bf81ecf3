#pragma once
// Floor buttons of a stealth level: a trigger that switches its items (ActiveItem) on when pressed and
// off when released, with its animator's flag "pressed". What presses it is a collider on the boy's
// layer ("Character"), and for a TurnButton a guard's too ("Enemy"). A button not registered with a
// game ignores everything.
//
//   HoldButton     pressed while something stands on it: the first entry presses, the last exit releases
//   OneTimeButton  pressed by the first entry, never released
//   TurnButton     each entry toggles it
#include <vector>

#include "engine/core/Object.h"
#include "games/ringboy/ActiveItem.h"
#include "games/ringboy/GameItem.h"

namespace engine {
class Animator;
class TypeBuilder;
}  // namespace engine

namespace RingBoyGame {

class ActiveButton : public GameItem {
public:
    // --- level data
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<ActiveItem>> items;  // what it switches; may be empty

    // --- state
    bool isActive = false;  // pressed

    // Switches the items on, with a sound and a tap.
    void Pressed();
    // Switches them off, with a tap.
    void Released();
    void ActiveItems();
    void DeactiveItems();

    static void Describe(engine::TypeBuilder& t);

protected:
    // Whether the collider's node is on the game's layer of the boy (or, with guards, of the guards);
    // false while the button is not in a game.
    bool IsPresser(const engine::Collider3D& other, bool guardsToo) const;
};

class HoldButton : public ActiveButton {
public:
    int count = 0;  // colliders on the boy's layer standing on it

    void OnTriggerEnter3D(engine::Collider3D& other) override;
    void OnTriggerExit3D(engine::Collider3D& other) override;
};

class OneTimeButton : public ActiveButton {
public:
    void OnTriggerEnter3D(engine::Collider3D& other) override;
};

class TurnButton : public ActiveButton {
public:
    void OnTriggerEnter3D(engine::Collider3D& other) override;
};

}  // namespace RingBoyGame
