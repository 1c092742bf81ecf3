#pragma once
// Which triangles a MeshRenderer on the same node draws: a primitive named in data, or a mesh that
// game code builds (a guard's view cone) and may change from frame to frame (call MarkChanged).
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class TypeBuilder;

class MeshFilter : public Component {
public:
    PrimitiveShape primitive = PrimitiveShape::NONE;  // used while no mesh was set in code

    // A mesh of the game's own, shared with its maker, who may go on changing it; null: the primitive.
    void SetMesh(std::shared_ptr<Mesh> value) { own = std::move(value); }
    Mesh* OwnMesh() const { return own.get(); }
    // What is drawn: the own mesh, else the primitive's; null when there is neither.
    std::shared_ptr<const Mesh> Drawn() const { return own ? own : Mesh::Primitive(primitive); }

    static void Describe(TypeBuilder& t);

private:
    std::shared_ptr<Mesh> own;
};

}  // namespace engine
