#pragma once
// A flat strip laid along the BezierPath on its node: the surface of a road or a track, as wide as
// `width`, one pair of vertices every `step` units of the path. Built once, when created, into the
// MeshFilter on the same node; texture coordinates run across (u) and along (v, in units) the strip.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Mesh;
class TypeBuilder;
}  // namespace engine

namespace Helpers {

class PathStripMesh : public engine::Component {
public:
    float width = 4;
    float step = 0.25f;
    float lift = 0.01f;  // above the path, so the strip is not lost in the ground under it

    const engine::Mesh* GetMesh() const { return mesh.get(); }

    std::string DataFault() const override;
    void OnCreate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    std::shared_ptr<engine::Mesh> mesh;
};

}  // namespace Helpers
