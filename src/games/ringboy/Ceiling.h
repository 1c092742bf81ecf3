#pragma once
// A roof over part of a stealth level that hides while the boy walks under it: its trigger, entered by a
// collider on the layer "Character" or on a node whose name holds "player", hides the roof's drawing,
// and the matching exit shows it again. The drawing sits on a node of its own: hiding the trigger's
// node would end the contact at once.
#include "engine/core/Object.h"
#include "games/ringboy/GameItem.h"

namespace engine {
class MeshRenderer;
class TypeBuilder;
}  // namespace engine

namespace RingBoyGame {

class Ceiling : public GameItem {
public:
    // --- level data
    engine::Ref<engine::MeshRenderer> meshRenderer;  // the roof; its node is hidden

    // --- state
    int characterLayer = -1;

    void OnCreate() override;
    void OnTriggerEnter3D(engine::Collider3D& other) override;
    void OnTriggerExit3D(engine::Collider3D& other) override;

    static void Describe(engine::TypeBuilder& t);

private:
    bool IsBoy(const engine::Collider3D& other) const;
    void ShowRoof(bool shown);
};

}  // namespace RingBoyGame
