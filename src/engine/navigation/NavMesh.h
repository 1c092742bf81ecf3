#pragma once
// A walkable mesh: Recast turns triangles into a polygon mesh that agents of one size can stand on, and
// Detour answers where the nearest walkable point is and which way leads from one point to another.
//
// The triangles come in world space with an area each: WALKABLE (a floor, where slope and headroom
// allow) or OBSTACLE (blocks the space it fills and is never stood on).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/TypeRegistry.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

// How the mesh is built, world units and degrees. The defaults suit a person-sized agent.
struct NavMeshBuildSettings {
    float cellSize = 0.2f;          // the horizontal grid the ground is sampled on
    float cellHeight = 0.1f;
    float agentRadius = 0.4f;       // the mesh keeps this far from walls
    float agentHeight = 2;          // headroom an agent needs
    float agentMaxClimb = 0.4f;     // a step it walks up
    float agentMaxSlope = 45;       // degrees
    float regionMinSize = 8;        // islands smaller than this many cells across are dropped
    float regionMergeSize = 20;
    float edgeMaxLength = 12;       // world units; 0: no limit
    float edgeMaxError = 1.3f;      // cells a simplified border may stray from the true one
    float detailSampleDistance = 6;  // cells between height samples
    float detailSampleMaxError = 1;  // cells of height

    static void Describe(TypeBuilder& t);
};

enum class NavArea : uint8_t { OBSTACLE, WALKABLE };

struct NavMeshGeometry {
    std::vector<float> vertices;  // x, y, z
    std::vector<int> triangles;   // three vertex indices each
    std::vector<NavArea> areas;   // one a triangle
};

// How far a path reaches.
enum class PathStatus {
    NONE,      // no path asked for, or none could be made (no mesh, or a point far off it)
    COMPLETE,  // to the destination
    PARTIAL,   // to the reachable point nearest to an unreachable destination
};

class NavMesh {
public:
    ~NavMesh();

    // nullptr with the reason when the geometry gives no walkable polygon or Recast fails.
    static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                          std::string& error);

    const NavMeshBuildSettings& Settings() const { return settings; }
    int PolygonCount() const { return polygons; }
    glm::vec3 BoundsMin() const { return boundsMin; }
    glm::vec3 BoundsMax() const { return boundsMax; }

    // The walkable point nearest to point: first close around it, then anywhere on the mesh. polygon, when
    // given, receives Detour's reference of the polygon it lies on.
    std::optional<glm::vec3> NearestPoint(const glm::vec3& point, uint32_t* polygon = nullptr) const;
    // The corners of the shortest way from one point to another (both first moved onto the mesh), the
    // start and the end included. NONE leaves corners empty.
    PathStatus FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const;

    // Where a trip longer than maxPolygons polygons should first head: a point on the way, that many
    // polygons along it, with its polygon. nullopt when the way is that short (or there is none).
    std::optional<glm::vec3> Waypoint(const glm::vec3& from, const glm::vec3& to, int maxPolygons,
                                      uint32_t& polygon) const;

    dtNavMesh& Detour() const { return *mesh; }
    dtNavMeshQuery& Query() const { return *query; }

private:
    NavMesh() = default;

    NavMeshBuildSettings settings;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    int polygons = 0;
    glm::vec3 boundsMin{0}, boundsMax{0};
};

}  // namespace engine
