#pragma once
// How a model of a pull-the-pin level vanishes: a transformed character's duck, a villain after its
// death, a spent booger or football. The renderer's own copies of its materials are taken once (so the
// dissolve shows on this model alone); each Begin switches the dissolve on with the noise texture and
// shows the model whole again, since pooled models come back for another run.
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Material;
class MeshRenderer;
class Texture;
}  // namespace engine

namespace PullThePinGame {

class DissolveMaterials {
public:
    std::vector<engine::Ref<engine::Material>> materials;  // the renderer's copies, taken once

    // No renderer: nothing to dissolve, and SetAmount does nothing.
    void Begin(engine::MeshRenderer* renderer, engine::Texture* noise);
    // 0 shows the model whole, 1 has it gone.
    void SetAmount(float amount);
};

}  // namespace PullThePinGame
