#pragma once
// Floor spikes: a living character that runs or falls onto them dies. With isDisappear they kill once
// and vanish. The spikes' solid collider sits on this node.
#include "engine/core/Object.h"
#include "games/pullpin/GameItem.h"

namespace engine {
class TypeBuilder;
}

namespace PullThePinGame {

class GroundSkipes : public GameItem {
public:
    // --- level data
    bool isDisappear = false;
    engine::Ref<engine::Node> tfDisplay;  // the spikes' look
    float scaleSize = 1;                  // of the look

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace PullThePinGame
