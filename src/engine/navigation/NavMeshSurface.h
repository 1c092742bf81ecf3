#pragma once
// Builds its level's walkable mesh when the level starts: the 3D colliders of its scene that are not
// triggers, a floor on a walkable layer, an obstacle on an obstacle layer. Recast's settings come from
// data; Build() again after the level changed shape.
//
//   {"type": "NavMeshSurface", "fields": {"obstacleLayers": ["Obstacle"], "settings": {"agentRadius": 0.3}}}
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

class NavMeshSurface : public Component {
public:
    NavMeshBuildSettings settings;
    std::vector<std::string> walkableLayers;  // names; empty: every layer that is not an obstacle's
    std::vector<std::string> obstacleLayers;  // names; blocks the way and is never walked on

    // Builds from the colliders as they stand now and hands the mesh to the world's Navigation. False,
    // with the reason logged, when nothing walkable came out (the agents then stay where they are).
    bool Build();
    // Where the colliders are read from, as a mesh source: what Build uses.
    NavMeshGeometry Gather() const;

    static void Describe(TypeBuilder& t);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool started = false;
};

}  // namespace engine
