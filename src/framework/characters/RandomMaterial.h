#pragma once
// Gives a prop one of several looks when it is created, so a crowd of copies does not look cloned.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class MeshRenderer;
class TypeBuilder;
}  // namespace engine

namespace Characters {

class RandomMaterial : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> render;  // gets the chosen material in its first slot
    std::vector<engine::Ref<engine::Material>> materials;  // chosen from uniformly; empty: no change

    void OnCreate() override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace Characters
