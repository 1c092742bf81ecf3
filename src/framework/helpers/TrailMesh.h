#pragma once
// The paper ribbon a rolling thing leaves behind it: a tube of cross-sections laid down as the followed
// node travels. The cross-section is the world positions of childPoints (four nodes that move with the
// roller); every dtal units of travel one more is added and joined to the one before, and once the
// ribbon is longer than maxLength the oldest is dropped, so a long run costs no more than a short one.
//
// The mesh goes to the MeshFilter on this node. Its vertices are the stored world points less this
// node's world position, so the ribbon node should not be turned or scaled (a node at the scene's root).
// The ribbon grows in the physics step, where the rollers move.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Mesh;
class TypeBuilder;
}  // namespace engine

namespace Helpers {

class TrailMesh : public engine::Component {
public:
    // --- level data
    std::vector<engine::Ref<engine::Node>> childPoints;  // the cross-section, in order round it
    engine::Ref<engine::Node> tfMoving;                  // whose travel lays the ribbon
    float maxLength = 20;  // ribbon length kept, world units
    float dtal = 0.08f;    // travel between cross-sections

    // --- state
    float currentLength = 0;  // laid so far, up to just past maxLength
    bool isReady = false;     // true once created; a ribbon not ready only follows its node
    glm::vec3 lastPos{0};     // tfMoving's world position at the newest cross-section

    void SetReady(bool value) { isReady = value; }
    // Forgets the ribbon and starts again from the cross-section where the points are now.
    void Reset();
    // World points stored, a cross-section after another, oldest first.
    const std::vector<glm::vec3>& Points() const { return points; }
    size_t SectionCount() const { return childPoints.empty() ? 0 : points.size() / childPoints.size(); }
    const engine::Mesh* GetMesh() const { return mesh.get(); }

    std::string DataFault() const override;
    void OnCreate() override;
    void OnFixedUpdate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    // One more cross-section, d further along.
    void UpdateMesh(float d);
    // The mesh's vertices from the stored points, with texture coordinates and normals.
    void UpdateVertices();
    void AddSection();

    std::shared_ptr<engine::Mesh> mesh;
    std::vector<glm::vec3> points;
    std::vector<std::uint32_t> triangles;
    size_t startPos = 0;  // first point of the newest cross-section but one
};

}  // namespace Helpers
