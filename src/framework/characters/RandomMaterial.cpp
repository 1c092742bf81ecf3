/*
 * Draws one material at random on creation and puts it in slot 0 of the renderer.
 */
#include "framework/characters/RandomMaterial.h"

#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Characters {

void RandomMaterial::OnCreate() {
    // An empty list has to leave here, because the upper bound below would be -1.
    if (!render || materials.empty()) return;
    render->SetMaterial(0, materials[Rand().RangeInt(0, static_cast<int>(materials.size()) - 1)].Get());
}

void RandomMaterial::Describe(engine::TypeBuilder& t) {
    t.Field<&RandomMaterial::render>("render").Field<&RandomMaterial::materials>("materials");
}

}  // namespace Characters

ENGINE_REGISTER_COMPONENT(Characters::RandomMaterial, "RandomMaterial")
