#pragma once
// A germ on the surface. Its trigger hears the magnifying glass (a collider whose node's name holds
// "glass"); the time it spends inside adds up over every visit, and once it reaches the germ's time
// the germ bursts: it scores, leaves its burst effect behind and is destroyed.
#include "engine/core/Object.h"
#include "games/findgerm/Game.h"

namespace engine {
class Collider3D;
}

namespace FindGermGame {

// Whether the node is the magnifying glass: its name holds "glass" in any letter case.
bool IsGlass(const engine::Node& node);

struct VirusData {
    float timeDeath = 1;  // seconds in the glass until it bursts

    static void Describe(engine::TypeBuilder& t);
};

class GermItem : public GameItem {
public:
    VirusData _virus;
    engine::Ref<engine::Node> objExplode;  // the burst effect, shown when the germ goes

    bool isCheck = false;    // inside the glass now
    bool isDeath = false;
    float currentTime = 0;   // seconds spent in the glass so far

    // How far the germ is toward bursting while under the glass (0..1); 0 out of it.
    float OnGetPercent() const;

    void OnTriggerEnter3D(engine::Collider3D& other) override;
    void OnTriggerExit3D(engine::Collider3D& other) override;
    void UpdateGame(float dt) override;

    static void Describe(engine::TypeBuilder& t);

private:
    void Burst();
};

}  // namespace FindGermGame
