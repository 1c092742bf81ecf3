/*
 * Turns triangles into a Detour navigation mesh and answers nearest-point and path queries on it.
 * Build checks the input, has Recast voxelize the triangles, filter what an agent can stand on and
 * trace it into polygons, then packs these into a single Detour tile with a query object on top.
 * NearestPoint, FindPath and Waypoint share LocateAnywhere, which moves a point onto the mesh and
 * names its polygon; the two path methods then search from polygon to polygon. A failed Build
 * gives nullptr and a reason.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace engine {

namespace {

// Sizes the stack arrays of a path search. Detour cuts a longer way off after this many polygons,
// counted from the start, and still reports success.
constexpr int MAX_POLYS_PER_PATH = 512;
constexpr int MAX_VERTS_PER_POLY = 6;
// Half sizes: the box reaches 1 unit to each side and 2 up and down, so a point somewhat above the
// floor still finds it.
const glm::vec3 CLOSE_HALF_EXTENTS(1, 2, 1);

// Recast's scratch structures, freed whichever way the build ends.
struct Scratch {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~Scratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

}  // namespace

void NavMeshBuildSettings::Describe(TypeBuilder& t) {
    t.Field<&NavMeshBuildSettings::cellSize>("cellSize")
        .Field<&NavMeshBuildSettings::cellHeight>("cellHeight")
        .Field<&NavMeshBuildSettings::agentRadius>("agentRadius")
        .Field<&NavMeshBuildSettings::agentHeight>("agentHeight")
        .Field<&NavMeshBuildSettings::agentMaxClimb>("agentMaxClimb")
        .Field<&NavMeshBuildSettings::agentMaxSlope>("agentMaxSlope")
        .Field<&NavMeshBuildSettings::regionMinSize>("regionMinSize")
        .Field<&NavMeshBuildSettings::regionMergeSize>("regionMergeSize")
        .Field<&NavMeshBuildSettings::edgeMaxLength>("edgeMaxLength")
        .Field<&NavMeshBuildSettings::edgeMaxError>("edgeMaxError")
        .Field<&NavMeshBuildSettings::detailSampleDistance>("detailSampleDistance")
        .Field<&NavMeshBuildSettings::detailSampleMaxError>("detailSampleMaxError");
}

NavMesh::~NavMesh() {
    // The query points into the mesh, so it goes first. Both calls accept null, which a Build that
    // gave up halfway leaves here.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s,
                                        std::string& error) {
    const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
    const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
    if (triangleCount == 0) {
        error = "no floor or obstacle to build from";
        return nullptr;
    }
    // Written as !(x > 0) so that NaN is turned away too; the two cell sizes are divisors below.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || s.agentRadius < 0 || s.agentMaxClimb < 0) {
        error = "cellSize, cellHeight and agentHeight must be above 0, agentRadius and agentMaxClimb at least 0";
        return nullptr;
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast counts in cells. Height and radius round up and climb rounds down, so the grid never
    // grants an agent more than its settings do: a radius of 0.5 on cells of 0.2 is 2.5, kept as
    // 3, and a climb of 0.45 on cells of 0.1 is 4.5, kept as 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give a width in cells, Recast wants an area: 8 becomes 64 cells, 20 becomes
    // 400.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = MAX_VERTS_PER_POLY;
    // Recast takes 0 as no height sampling and otherwise wants world units: 6 cells of 0.2 are
    // 1.2.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    rcCalcBounds(geometry.vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // One tile holds at most 2^16 vertices across; a level that big wants a coarser grid.
    if (cfg.width > 4096 || cfg.height > 4096) {
        error = "the level is " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                " cells: make cellSize larger";
        return nullptr;
    }

    rcContext ctx(false);
    Scratch scratch;
    if (!rcCreateHeightfield(&ctx, *scratch.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for the height field";
        return nullptr;
    }
    // Floors count where their slope allows; obstacles fill space but are never stood on.
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    // A triangle whose winding makes it face down stays RC_NULL_AREA, however flat it is.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices.data(), vertexCount,
                            geometry.triangles.data(), triangleCount, areas.data());
    // Has to follow the slope marking, which would make an obstacle's flat top walkable again.
    for (int i = 0; i < triangleCount; ++i)
        if (geometry.areas[static_cast<size_t>(i)] == NavArea::OBSTACLE) areas[static_cast<size_t>(i)] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), vertexCount, geometry.triangles.data(), areas.data(),
                              triangleCount, *scratch.solid, cfg.walkableClimb)) {
        error = "the triangles could not be rasterized";
        return nullptr;
    }
    // The order matters: the first filter makes spans within a climb above walkable ones walkable,
    // and the next two then take away ledges and places without headroom, including any the first
    // one let in.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *scratch.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *scratch.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *scratch.solid);
    // Each stage reads what the one before it made, and || stops at the first failure. Erosion
    // comes before the regions so that the polygons already keep the agent's radius from walls.
    // The 0 is the border size, as a single tile has no neighbours to join.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *scratch.solid, *scratch.compact) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *scratch.compact) ||
        !rcBuildDistanceField(&ctx, *scratch.compact) ||
        !rcBuildRegions(&ctx, *scratch.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *scratch.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *scratch.contours) ||
        !rcBuildPolyMesh(&ctx, *scratch.contours, cfg.maxVertsPerPoly, *scratch.polys) ||
        !rcBuildPolyMeshDetail(&ctx, *scratch.polys, *scratch.compact, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *scratch.detail)) {
        error = "Recast could not build the mesh (out of memory or too many vertices)";
        return nullptr;
    }
    rcPolyMesh& pm = *scratch.polys;
    // Recast counts an empty result as success, so it is caught here with its own reason.
    if (pm.npolys == 0) {
        error = "nothing is walkable (check the floor's layers, its slope and the headroom above it)";
        return nullptr;
    }
    // Every walkable polygon can be walked; the flags let a query filter tell them from nothing.
    for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = 1;

    // The pointers borrow from scratch; dtCreateNavMeshData copies what they point to into one
    // block, data.
    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = scratch.detail->meshes;
    params.detailVerts = scratch.detail->verts;
    params.detailVertsCount = scratch.detail->nverts;
    params.detailTris = scratch.detail->tris;
    params.detailTriCount = scratch.detail->ntris;
    // World units here, not the cell counts that cfg holds.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    std::memcpy(params.bmin, pm.bmin, sizeof params.bmin);
    std::memcpy(params.bmax, pm.bmax, sizeof params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "Detour could not take the mesh (too many polygons for one tile)";
        return nullptr;
    }

    // The constructor is private, which rules out make_unique. From here on an early return also
    // frees whatever made holds.
    std::unique_ptr<NavMesh> made(new NavMesh);
    made->settings = s;
    made->mesh = dtAllocNavMesh();
    made->query = dtAllocNavMeshQuery();
    if (!made->mesh || !made->query) {
        dtFree(data);
        error = "out of memory for the navigation mesh";
        return nullptr;
    }
    // With DT_TILE_FREE_DATA the mesh owns data once init succeeds. Until then it has to be freed
    // by hand, and after that it must not be.
    if (dtStatusFailed(made->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "Detour could not load the mesh";
        return nullptr;
    }
    // 2048 caps the nodes of one search; a search that runs out of them still returns the best way
    // it found.
    if (dtStatusFailed(made->query->init(made->mesh, 2048))) {
        error = "out of memory for the path search";
        return nullptr;
    }
    made->polygons = pm.npolys;
    // These bounds span all the input, obstacles included, not just the walkable part.
    made->boundsMin = {pm.bmin[0], pm.bmin[1], pm.bmin[2]};
    made->boundsMax = {pm.bmax[0], pm.bmax[1], pm.bmax[2]};
    return made;
}

namespace {

// The polygon and point nearest to point within the box; false when none lies there.
bool Locate(const dtNavMeshQuery& query, const glm::vec3& point, const glm::vec3& halfExtents, dtPolyRef& ref,
            glm::vec3& nearest) {
    // The default filter passes any polygon with a flag set, which is why Build sets one on each.
    dtQueryFilter filter;
    ref = 0;
    float at[3];
    // Detour reports success with a zero ref when the box holds no polygon, so both are tested
    // before at is read.
    if (dtStatusFailed(query.findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, at)) || !ref) return false;
    nearest = {at[0], at[1], at[2]};
    return true;
}

// First close around the point, then anywhere within the mesh's bounds from it.
bool LocateAnywhere(const NavMesh& mesh, const glm::vec3& point, dtPolyRef& ref, glm::vec3& nearest) {
    if (Locate(mesh.Query(), point, CLOSE_HALF_EXTENTS, ref, nearest)) return true;
    // On each axis the farther bound sets the reach, so the box covers the whole mesh. With bounds
    // 0 to 10 and a point at 25 the reach is 25 + 1 = 26, which spans -1 to 51. The added 1 keeps
    // a flat axis from giving a box of no thickness.
    const glm::vec3 reach = glm::max(glm::abs(point - mesh.BoundsMin()), glm::abs(point - mesh.BoundsMax())) + 1.0f;
    return Locate(mesh.Query(), point, reach, ref, nearest);
}

}  // namespace

static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "Detour built with 32-bit polygon references");

std::optional<glm::vec3> NavMesh::NearestPoint(const glm::vec3& point, uint32_t* polygon) const {
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    if (!LocateAnywhere(*this, point, ref, nearest)) return std::nullopt;
    // Left untouched when no point is found.
    if (polygon) *polygon = ref;
    return nearest;
}

PathStatus NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const {
    corners.clear();
    dtPolyRef start = 0, end = 0;
    glm::vec3 a, b;
    if (!LocateAnywhere(*this, from, start, a) || !LocateAnywhere(*this, to, end, b)) return PathStatus::NONE;
    dtQueryFilter filter;
    dtPolyRef path[MAX_POLYS_PER_PATH];
    int count = 0;
    // Gives the polygons crossed, not points. When the goal can't be reached the call still
    // succeeds, with a way that ends at another polygon than end.
    const dtStatus status = query->findPath(start, end, &a.x, &b.x, &filter, path, &count, MAX_POLYS_PER_PATH);
    if (dtStatusFailed(status) || count == 0) return PathStatus::NONE;
    // A partial path ends at its last polygon's point nearest to the goal.
    glm::vec3 goal = b;
    if (path[count - 1] != end) query->closestPointOnPoly(path[count - 1], &b.x, &goal.x, nullptr);
    float straight[MAX_POLYS_PER_PATH * 3];
    int points = 0;
    // Pulls the way taut through the polygons, leaving points where it turns: a straight run over
    // ten polygons gives just its start and end.
    query->findStraightPath(&a.x, &goal.x, path, count, straight, nullptr, nullptr, &points, MAX_POLYS_PER_PATH);
    for (int i = 0; i < points; ++i) corners.emplace_back(straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]);
    // A way cut off at MAX_POLYS_PER_PATH also counts as PARTIAL.
    return path[count - 1] == end ? PathStatus::COMPLETE : PathStatus::PARTIAL;
}

std::optional<glm::vec3> NavMesh::Waypoint(const glm::vec3& from, const glm::vec3& to, int maxPolygons,
                                           uint32_t& polygon) const {
    dtPolyRef start = 0, end = 0;
    glm::vec3 a, b;
    if (!LocateAnywhere(*this, from, start, a) || !LocateAnywhere(*this, to, end, b)) return std::nullopt;
    dtQueryFilter filter;
    dtPolyRef path[MAX_POLYS_PER_PATH];
    int count = 0;
    if (dtStatusFailed(query->findPath(start, end, &a.x, &b.x, &filter, path, &count, MAX_POLYS_PER_PATH)) ||
        count <= maxPolygons)
        return std::nullopt;
    // maxPolygons must be at least 1. With 200 and a way of 450 polygons this is path[199], the
    // 200th; a way of exactly 200 has already returned nullopt.
    const dtPolyRef via = path[maxPolygons - 1];
    glm::vec3 point;
    // Of all points on that polygon, the one nearest to the destination, so the leg leans toward
    // the goal.
    if (dtStatusFailed(query->closestPointOnPoly(via, &b.x, &point.x, nullptr))) return std::nullopt;
    polygon = via;
    return point;
}

}  // namespace engine
