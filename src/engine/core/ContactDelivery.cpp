#include "engine/core/ContactDelivery.h"

#include "engine/core/Scene.h"

namespace engine {

bool SideMayHear(const Component& self, const Component& other, ContactPhase phase) {
    if (phase != ContactPhase::EXIT && (!self.IsActiveAndEnabled() || !other.IsActiveAndEnabled())) return false;
    // A side on its way out (its node destroyed, its scene unloading) hears of nothing more.
    const Node* own = self.GetNode();
    return !own->IsDestroyRequested() && own->GetScene() && !own->GetScene()->IsUnloading();
}

}  // namespace engine
