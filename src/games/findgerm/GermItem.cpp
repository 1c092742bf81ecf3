/*
 * Adds up a germ's time under the glass and bursts it when the time is reached. The trigger
 * callbacks only flip isCheck; UpdateGame counts while it is set, and OnGetPercent reads the same
 * total for the machine's bar.
 */
#include "games/findgerm/GermItem.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collider3D.h"
#include "framework/helpers/NodeNames.h"

namespace FindGermGame {

bool IsGlass(const engine::Node& node) {
    return Helpers::LowerName(node).find("glass") != std::string::npos;
}

void VirusData::Describe(engine::TypeBuilder& t) { t.Field<&VirusData::timeDeath>("timeDeath"); }

float GermItem::OnGetPercent() const {
    if (!isCheck) return 0;
    // A time of zero or less reads as full instead of being divided by; 0.5 s out of 2 gives 0.25.
    return _virus.timeDeath > 0 ? std::min(currentTime / _virus.timeDeath, 1.0f) : 1.0f;
}

void GermItem::OnTriggerEnter3D(engine::Collider3D& other) {
    if (IsGlass(*other.GetNode())) isCheck = true;
}

void GermItem::OnTriggerExit3D(engine::Collider3D& other) {
    if (IsGlass(*other.GetNode())) isCheck = false;
}

void GermItem::UpdateGame(float dt) {
    if (!isCheck || isDeath) return;
    currentTime += dt;
    if (currentTime >= _virus.timeDeath) Burst();
}

void GermItem::Burst() {
    // Set first, so that UpdateGame cannot burst and score the germ again.
    isDeath = true;
    if (Game* g = game.Get()) g->OnScore();
    if (engine::Node* effect = objExplode.Get()) {
        // Has to come before Delete: an effect kept under the germ would be destroyed along with
        // it.
        effect->SetParent(GetNode()->Parent(), true);
        effect->SetActive(true);
    }
    Delete();
}

void GermItem::Describe(engine::TypeBuilder& t) {
    BaseGame::BaseGameItem::Describe(t);
    t.Field<&GermItem::_virus>("_virus").Field<&GermItem::objExplode>("objExplode");
}

}  // namespace FindGermGame

ENGINE_REGISTER_COMPONENT(FindGermGame::GermItem, "FindGermGame.GermItem")
