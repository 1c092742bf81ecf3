/*
 * Builds a strip mesh from samples of the node's path. OnCreate walks the path at even distances,
 * writes a pair of vertices per sample in the node's local space and joins each pair to the one
 * before. The finished mesh goes to the MeshFilter, and the component keeps a shared reference for
 * GetMesh.
 */
#include "framework/helpers/PathStripMesh.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/BezierPath.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace Helpers {

std::string PathStripMesh::DataFault() const {
    if (!GetComponent<engine::BezierPath>()) return "the node has no BezierPath to lay the strip along";
    // Negated comparisons refuse NaN too.
    if (!(step > 0) || !(width > 0)) return "width and step must be above 0";
    return {};
}

void PathStripMesh::OnCreate() {
    const engine::BezierPath* path = GetComponent<engine::BezierPath>();
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (!path || !filter || !(step > 0)) return;
    mesh = std::make_shared<engine::Mesh>();
    const engine::Node* node = GetNode();
    const float length = path->Length();
    // Rounded up so sections are no longer than step: length 1.1 with step 0.5 gives 3. At least
    // one keeps the division below valid for a zero length.
    const int sections = std::max(1, static_cast<int>(std::ceil(length / step)));
    for (int i = 0; i <= sections; ++i) {
        const float d = length * static_cast<float>(i) / static_cast<float>(sections);
        const glm::quat rotation = path->RotationAtDistance(d, engine::EndOfPathInstruction::STOP);
        const glm::vec3 centre = path->PointAtDistance(d, engine::EndOfPathInstruction::STOP) + rotation * glm::vec3(0, lift, 0);
        const glm::vec3 across = rotation * glm::vec3(width / 2, 0, 0);
        // Subtracting two transformed points cancels the node's position and leaves a direction.
        const glm::vec3 up = glm::normalize(node->InverseTransformPoint(centre + rotation * glm::vec3(0, 1, 0)) -
                                            node->InverseTransformPoint(centre));
        mesh->vertices.push_back({node->InverseTransformPoint(centre - across), up, {0, d}});
        mesh->vertices.push_back({node->InverseTransformPoint(centre + across), up, {1, d}});
        if (i == 0) continue;
        // Sample i owns vertices 2i and 2i + 1, so at i = 1 the triangles are 0, 2, 1 and 1, 2, 3.
        const auto a = static_cast<std::uint32_t>(2 * (i - 1));
        // Counter-clockwise seen from above.
        mesh->indices.insert(mesh->indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    filter->SetMesh(mesh);
}

void PathStripMesh::Describe(engine::TypeBuilder& t) {
    t.Field<&PathStripMesh::width>("width").Field<&PathStripMesh::step>("step").Field<&PathStripMesh::lift>("lift");
}

}  // namespace Helpers

ENGINE_REGISTER_COMPONENT(Helpers::PathStripMesh, "PathStripMesh")
