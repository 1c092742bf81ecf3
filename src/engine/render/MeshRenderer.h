#pragma once
// Draws its node's model with one material per sub-mesh. The list starts as shared materials from
// data; asking for a material to change makes this renderer its own copy of it first, so changing
// one character's face or dissolve never shows on the others.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Material;
class TypeBuilder;

class MeshRenderer : public Component {
public:
    MeshRenderer();
    ~MeshRenderer() override;

    // The materials as drawn, one per sub-mesh: shared assets or this renderer's copies.
    std::vector<Ref<Material>> materials;

    int MaterialCount() const { return static_cast<int>(materials.size()); }
    // The material of slot i to change: on the first call for a shared material the slot is given
    // a copy owned by this renderer, and later calls return that copy. nullptr outside the list
    // or for an empty slot.
    Material* GetMaterial(int index);
    // GetMaterial of every slot, in order (empty slots are left out).
    std::vector<Material*> GetMaterials();
    // What slot i draws now, without copying; nullptr outside the list.
    Material* GetSharedMaterial(int index) const;
    // Puts material in slot i (growing the list), as it is: a shared asset stays shared.
    void SetMaterial(int index, Material* material);

    static void Describe(TypeBuilder& t);

private:
    bool OwnsMaterial(const Material* material) const;

    std::vector<std::unique_ptr<Material>> copies;  // every copy made here, alive with the renderer
};

}  // namespace engine
