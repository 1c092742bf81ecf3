/*
 * Drives the dissolve through a shader keyword, a noise texture and one float, on material
 * references kept between runs.
 */
#include "games/pullpin/DissolveMaterials.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace PullThePinGame {

void DissolveMaterials::Begin(engine::MeshRenderer* renderer, engine::Texture* noise) {
    // Filled only while empty, so a later call with another renderer still works on the first
    // one's materials.
    if (materials.empty() && renderer)
        for (engine::Material* material : renderer->GetMaterials()) materials.emplace_back(material);
    for (const auto& ref : materials) {
        engine::Material* material = ref.Get();
        // A reference whose material is gone is skipped.
        if (!material) continue;
        material->EnableKeyword("ENABLE_DISSOLVE");
        material->SetTexture("_DissolveTex", noise);
    }
    SetAmount(0);
}

void DissolveMaterials::SetAmount(float amount) {
    for (const auto& ref : materials)
        if (engine::Material* material = ref.Get()) material->SetFloat("_Amount", amount);
}

}  // namespace PullThePinGame
