/*
 * Builds a strip mesh over a chain of rings and keeps it on their vertex nodes while the rings
 * turn. SpringItem fixes the ring count and the triangles on creation, then copies fresh positions
 * into the mesh on each update. SpringNode eases its own node towards nextRotation, which moves
 * the child nodes that SpringItem reads.
 */
#include "framework/characters/SpringItem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Layers.h"

namespace Characters {

void SpringItem::OnCreate() {
    if (childPoints.empty()) {
        std::vector<SpringNode*> found;
        GetNode()->GetComponentsInChildren(found, true);
        childPoints.assign(found.begin(), found.end());
    }
    // Fixed from here on: the triangles and the size of the vertex list both depend on it, so
    // rings added to childPoints later are not read.
    maxPoints = static_cast<int>(childPoints.size());
    for (const auto& ring : childPoints)
        if (ring && ring->GetNode()->ChildCount() < static_cast<size_t>(MAX_POINTS))
            engine::LogWarning("SpringItem " + GetNode()->Name() + ": ring " + ring->GetNode()->Name() + " has fewer than " +
                               std::to_string(MAX_POINTS) + " vertex nodes; the missing ones sit at the ring's centre");
    ReadVertices();
    BuildMesh();
}

void SpringItem::OnUpdate() {
    ReadVertices();
    mesh.vertices = vertices;
}

void SpringItem::ReadVertices() {
    // World positions go through this inverse, so moving the whole spring leaves the mesh vertices
    // unchanged.
    const glm::mat4 toLocal = glm::inverse(GetNode()->WorldMatrix());
    vertices.assign(static_cast<size_t>(maxPoints) * MAX_POINTS, glm::vec3(0));
    for (int i = 0; i < maxPoints; ++i) {
        const SpringNode* ring = childPoints[i].Get();
        if (!ring) continue;  // a ring destroyed by gameplay leaves its vertices at the spring's origin
        const engine::Node* node = ring->GetNode();
        for (int k = 0; k < MAX_POINTS; ++k) {
            const engine::Node* point = static_cast<size_t>(k) < node->ChildCount() ? node->Child(k) : node;
            vertices[i * MAX_POINTS + k] = glm::vec3(toLocal * glm::vec4(point->Position(), 1));
        }
    }
}

void SpringItem::BuildMesh() {
    mesh.vertices = vertices;
    mesh.triangles.clear();
    for (int i = 0; i + 1 < maxPoints; ++i) {
        // The seam between the last vertex of a ring and its first stays open.
        for (int k = 0; k + 1 < MAX_POINTS; ++k) {
            const int c = MAX_POINTS * i + k;
            // Two triangles fill the quad between neighbouring rings: for i = 0 and k = 0 they are
            // (0, 1, 10) and (10, 1, 11).
            mesh.triangles.insert(mesh.triangles.end(), {c, c + 1, c + MAX_POINTS, c + MAX_POINTS, c + 1, c + MAX_POINTS + 1});
        }
    }
    mesh.uv.resize(vertices.size());
    // MAX_POINTS is even, so vertex k gets the same uv in every ring.
    for (size_t j = 0; j < mesh.uv.size(); ++j) mesh.uv[j] = j % 2 == 0 ? glm::vec2(0, 1) : glm::vec2(0, 0);
    mesh.RecalculateNormals();
}

void SpringItem::Describe(engine::TypeBuilder& t) {
    t.Field<&SpringItem::MAX_LENGTH>("MAX_LENGTH").Field<&SpringItem::childPoints>("childPoints");
}

void SpringNode::OnCreate() {
    // Starting at the present rotation keeps the ring still until SetNextRotation is called.
    nextRotation = GetNode()->LocalRotation();
    inputPointLayer = engine::LayerTable::IndexIn(GetWorld(), "DropItem");
}

void SpringNode::OnUpdate() {
    const glm::quat rotation = GetNode()->LocalRotation();
    if (rotation == nextRotation) return;
    // At 60 frames per second a step covers about 0.083 of the turn left; the cap stops frames
    // longer than 0.2 s from overshooting.
    GetNode()->SetLocalRotation(glm::slerp(rotation, nextRotation, std::min(1.0f, Time().deltaTime * ROTATION_RATE)));
}

void SpringNode::Describe(engine::TypeBuilder& t) {
    // SetNextRotation is for code: a call from data cannot carry a rotation.
    t.Field<&SpringNode::body>("body");
}

}  // namespace Characters

ENGINE_REGISTER_COMPONENT(Characters::SpringItem, "SpringItem")
ENGINE_REGISTER_COMPONENT(Characters::SpringNode, "SpringNode")
