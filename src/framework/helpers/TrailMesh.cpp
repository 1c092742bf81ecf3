/*
 * Grows a tube mesh behind a moving node. A physics step measures the travel since the last
 * cross-section: enough of it makes UpdateMesh add and join a section, otherwise only
 * UpdateVertices runs. points, triangles and startPos depend on one another, so code that drops or
 * adds a section must change all three. OnCreate makes the mesh before calling Reset, because
 * UpdateVertices does nothing without one.
 */
#include "framework/helpers/TrailMesh.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace Helpers {

namespace {

constexpr size_t SECTION = 4;  // points round a cross-section
// The two triangles of each side of the tube between a cross-section (0..3) and the next (4..7).
constexpr std::uint32_t JOIN[] = {0, 4, 7, 7, 3, 0, 7, 3, 2, 2, 6, 7, 6, 2, 1, 1, 5, 6, 5, 1, 0, 0, 4, 5};
constexpr size_t JOIN_SIZE = sizeof(JOIN) / sizeof(JOIN[0]);

}  // namespace

std::string TrailMesh::DataFault() const {
    if (childPoints.size() != SECTION) return "childPoints: the ribbon's cross-section takes 4 nodes";
    for (size_t i = 0; i < childPoints.size(); ++i)
        if (!childPoints[i]) return "childPoints[" + std::to_string(i) + "] is not set";
    if (!tfMoving) return "tfMoving: the node whose travel lays the ribbon is not set";
    if (!(dtal > 0)) return "dtal: the travel between cross-sections must be above 0";
    return {};
}

void TrailMesh::OnCreate() {
    mesh = std::make_shared<engine::Mesh>();
    if (engine::MeshFilter* filter = GetComponent<engine::MeshFilter>()) filter->SetMesh(mesh);
    Reset();
    isReady = true;
}

void TrailMesh::Reset() {
    points.clear();
    triangles.clear();
    startPos = 0;
    currentLength = 0;
    if (tfMoving) lastPos = tfMoving->Position();
    AddSection();
    UpdateVertices();
}

// Skips nodes that are gone, so it may add fewer than four points; UpdateMesh checks the count.
void TrailMesh::AddSection() {
    for (const engine::Ref<engine::Node>& point : childPoints)
        if (const engine::Node* node = point.Get()) points.push_back(node->Position());
}

void TrailMesh::OnFixedUpdate() {
    const engine::Node* moving = tfMoving.Get();
    if (!moving || childPoints.size() != SECTION) return;
    const glm::vec3 position = moving->Position();
    const float d = glm::distance(lastPos, position);
    if (d >= dtal && isReady) {
        UpdateMesh(d);
        lastPos = position;
    } else {
        // Runs even with no new section, because vertices are relative to this node and must be
        // recomputed if it moves.
        UpdateVertices();
    }
}

void TrailMesh::UpdateMesh(float d) {
    // Past maxLength each new section replaces the oldest and currentLength stays put. The size
    // check keeps a section to join to.
    if (currentLength > maxLength && points.size() > SECTION) {
        points.erase(points.begin(), points.begin() + SECTION);
        triangles.erase(triangles.begin(), triangles.begin() + static_cast<std::ptrdiff_t>(std::min(JOIN_SIZE, triangles.size())));
        // The 24 erased indices were the only users of points 0 to 3, so the rest are at least 4
        // and cannot wrap below zero.
        for (std::uint32_t& index : triangles) index -= SECTION;
        startPos -= SECTION;
    } else {
        currentLength += d;
    }
    const size_t before = points.size();
    AddSection();
    if (points.size() != before + SECTION) {
        // A cross-section node went away: the ribbon stops where it is.
        points.resize(before);
        isReady = false;
        return;
    }
    // startPos is still the previous section's first point here. After Reset it is 0, so the first
    // join uses points 0 to 7 and startPos becomes 4; the next uses 4 to 11.
    for (const std::uint32_t offset : JOIN) triangles.push_back(static_cast<std::uint32_t>(startPos) + offset);
    startPos += SECTION;
    UpdateVertices();
}

void TrailMesh::UpdateVertices() {
    if (!mesh) return;
    const glm::vec3 origin = GetNode()->Position();
    std::vector<engine::Mesh::Vertex>& vertices = mesh->vertices;
    vertices.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        vertices[i] = {points[i] - origin, glm::vec3(0), glm::vec2(points[i].x, points[i].z)};
    mesh->indices.assign(triangles.begin(), triangles.end());
    // Each vertex takes the sum of its triangles' normals, weighted by their areas.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        engine::Mesh::Vertex& a = vertices[triangles[i]];
        engine::Mesh::Vertex& b = vertices[triangles[i + 1]];
        engine::Mesh::Vertex& c = vertices[triangles[i + 2]];
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (engine::Mesh::Vertex& v : vertices) {
        const float length = glm::length(v.normal);
        // Points in no triangle, such as the single section after Reset, have a zero sum and get
        // straight up instead of a division by zero.
        v.normal = length > 1e-12f ? v.normal / length : glm::vec3(0, 1, 0);
    }
    mesh->MarkChanged();
}

void TrailMesh::Describe(engine::TypeBuilder& t) {
    t.Field<&TrailMesh::childPoints>("childPoints")
        .Field<&TrailMesh::tfMoving>("tfMoving")
        .Field<&TrailMesh::maxLength>("maxLength")
        .Field<&TrailMesh::dtal>("dtal");
}

}  // namespace Helpers

ENGINE_REGISTER_COMPONENT(Helpers::TrailMesh, "TrailMesh")
