/*
 * Keeps one material per slot and hands out private copies for changing. GetMaterial replaces a
 * shared slot with an instance kept in copies, and OwnsMaterial recognises that instance later so
 * it is not copied again.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"

namespace engine {

// Defined here, where Material is complete, because copies holds it through unique_ptr and the
// header only declares it.
MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

Material* MeshRenderer::GetSharedMaterial(int index) const {
    if (index < 0 || index >= MaterialCount()) return nullptr;
    return materials[static_cast<size_t>(index)].Get();
}

Material* MeshRenderer::GetMaterial(int index) {
    Material* current = GetSharedMaterial(index);
    if (!current || OwnsMaterial(current)) return current;
    // The copy is stored before the slot points at it, so it already has an owner.
    copies.push_back(current->Instance());
    Material* copy = copies.back().get();
    materials[static_cast<size_t>(index)] = copy;
    return copy;
}

std::vector<Material*> MeshRenderer::GetMaterials() {
    std::vector<Material*> out;
    for (int i = 0; i < MaterialCount(); ++i)
        if (Material* material = GetMaterial(i)) out.push_back(material);
    return out;
}

void MeshRenderer::SetMaterial(int index, Material* material) {
    if (index < 0) return;
    // Setting slot 3 of an empty list makes four slots, the first three empty.
    if (static_cast<size_t>(index) >= materials.size()) materials.resize(static_cast<size_t>(index) + 1);
    materials[static_cast<size_t>(index)] = material;
}

bool MeshRenderer::OwnsMaterial(const Material* material) const {
    for (const auto& copy : copies)
        if (copy.get() == material) return true;
    return false;
}

void MeshRenderer::Describe(TypeBuilder& t) { t.Field<&MeshRenderer::materials>("materials"); }

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::MeshRenderer, "MeshRenderer")
