/*
 * Extends the base pin's blocked test with a ray from each platform end that is set; the first hit
 * decides.
 */
#include "games/pullpin/CavePin.h"

#include "engine/data/TypeRegistry.h"

namespace PullThePinGame {

bool CavePin::HasBlockedTarget() {
    if (Pin::HasBlockedTarget()) return true;
    // canOverlap waives only the platform rays, as the base test has already run.
    if (canOverlap) return false;
    // The pin's travel since rest: moved 0.5 along x, a marker now at 2.5 is tested from 2.
    const glm::vec3 shift = GetNode()->Position() - defaultPos;
    for (const engine::Ref<engine::Node>* end : {&lLeftEnd, &lRightEnd, &uLeftEnd, &uRightEnd}) {
        const engine::Node* marker = end->Get();
        if (marker && RayHitsOtherPin(marker->Position() - shift, direction, RaycastLength)) return true;
    }
    return false;
}

void CavePin::Describe(engine::TypeBuilder& t) {
    Pin::Describe(t);
    t.Field<&CavePin::upperPlatform>("upperPlatform")
        .Field<&CavePin::uLeftEnd>("uLeftEnd")
        .Field<&CavePin::uRightEnd>("uRightEnd")
        .Field<&CavePin::lowerPlatform>("lowerPlatform")
        .Field<&CavePin::lLeftEnd>("lLeftEnd")
        .Field<&CavePin::lRightEnd>("lRightEnd");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::CavePin, "PullThePinGame.CavePin")
