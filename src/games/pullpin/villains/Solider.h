#pragma once
// A soldier: behaves as the prisoner, but a carry that finds nothing to carry loses the level at once.
#include "games/pullpin/villains/Prisoner.h"

namespace PullThePinGame {

class Solider : public Prisoner {
public:
    // --- level data
    engine::Ref<engine::Node> bulletPoint;  // his gun's muzzle (look only)

    static void Describe(engine::TypeBuilder& t);

protected:
    bool GuardsCarry() const override { return true; }
};

}  // namespace PullThePinGame
