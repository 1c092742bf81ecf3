#pragma once
// The navigation of one world: the walkable mesh its level's NavMeshSurface built, and the crowd of
// NavMeshAgents walking on it (Detour's crowd: path following, steering and avoidance), advanced at the
// world's fixed step.
//
// Found (and added on first use) with Navigation::Of(world). One mesh at a time: the surface that built
// it owns the place until it goes; agents placed on an old mesh are placed again on a new one.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"

class dtCrowd;

namespace engine {

class NavMeshAgent;
class NavMeshSurface;

class Navigation : public WorldSystem {
public:
    Navigation();
    ~Navigation() override;

    static Navigation& Of(World& world);

    // nullptr while no surface has built a mesh (or its mesh had nothing walkable).
    const NavMesh* Mesh() const { return mesh.get(); }
    // The surface's new mesh replaces the one it built before; another surface's mesh is refused (false)
    // while the first surface has one. A null mesh takes the surface's away.
    bool SetMesh(const NavMeshSurface& surface, std::unique_ptr<NavMesh> built);
    void ReleaseMesh(const NavMeshSurface& surface);

    void OnPhysicsStep(World& world, float dt) override;

    // --- called by the agents
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AgentChanged(NavMeshAgent& agent);  // speed, size...: given to the crowd
    void AgentMoved(NavMeshAgent& agent);    // told by its node
    void RequestMove(NavMeshAgent& agent, uint32_t polygon);
    void Stop(NavMeshAgent& agent);
    dtCrowd* Crowd() const { return crowd; }

private:
    void ResetCrowd(int capacity);
    bool Place(NavMeshAgent& agent);
    void Unplace(NavMeshAgent& agent);
    void Follow(NavMeshAgent& agent, float dt);
    void Head(NavMeshAgent& agent);

    std::unique_ptr<NavMesh> mesh;
    Ref<NavMeshSurface> source;
    dtCrowd* crowd = nullptr;
    int capacity = 0;
    float crowdRadius = 0;  // the largest agent radius the crowd was made for
    std::vector<NavMeshAgent*> agents;
    const Node* writing = nullptr;  // the node the crowd writes a pose to now: no news to us
};

}  // namespace engine
