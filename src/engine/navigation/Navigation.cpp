#include "engine/navigation/Navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <DetourCrowd.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"

namespace engine {

namespace {

constexpr int FIRST_CAPACITY = 32;
constexpr float ARRIVAL_TOLERANCE = 0.05f;  // units: "there" when no stopping distance is set
constexpr float HELD_OFF_SPEED = 0.1f;      // of the agent's speed: it has stopped trying
// Detour's crowd keeps at most 256 polygons of a way and fails an assertion on a way of exactly that
// many: a longer trip goes by waypoints this many polygons apart.
constexpr int MAX_LEG_POLYGONS = 200;

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, void* user) {
    dtCrowdAgentParams p{};
    p.radius = a.Radius();
    p.height = a.Height();
    p.maxAcceleration = a.Acceleration();
    p.maxSpeed = a.Speed();
    p.collisionQueryRange = a.Radius() * 12;
    p.pathOptimizationRange = a.Radius() * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.userData = user;
    return p;
}

// Along the agent's next corners to the end of its way; infinite while the end lies beyond them.
float DistanceToEnd(const dtCrowdAgent& ag) {
    if (ag.ncorners == 0) return ag.targetState == DT_CROWDAGENT_TARGET_VALID ? 0 : std::numeric_limits<float>::infinity();
    float total = 0;
    const float* from = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        const float* to = &ag.cornerVerts[3 * i];
        total += std::hypot(to[0] - from[0], to[2] - from[2]);
        from = to;
    }
    return ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END ? total : std::numeric_limits<float>::infinity();
}

}  // namespace

Navigation::Navigation() = default;

Navigation::~Navigation() {
    for (NavMeshAgent* a : agents) {
        a->GetNode()->RemoveObserver(*a);
        a->navigation = nullptr, a->crowdIndex = -1;
    }
    dtFreeCrowd(crowd);
}

Navigation& Navigation::Of(World& world) {
    if (auto* existing = world.GetSystem<Navigation>()) return *existing;
    return *world.AddSystem(std::make_unique<Navigation>());
}

bool Navigation::SetMesh(const NavMeshSurface& surface, std::unique_ptr<NavMesh> built) {
    if (source && source.Get() != &surface && mesh) {
        LogError("navigation: \"" + surface.GetNode()->Name() + "\" built a mesh while \"" +
                 source->GetNode()->Name() + "\" has one; one surface at a time");
        return false;
    }
    for (NavMeshAgent* a : agents) Unplace(*a);
    mesh = std::move(built);
    source = mesh ? Ref<NavMeshSurface>(const_cast<NavMeshSurface*>(&surface)) : nullptr;
    ResetCrowd(std::max(capacity, FIRST_CAPACITY));
    return true;
}

void Navigation::ReleaseMesh(const NavMeshSurface& surface) {
    if (source.Get() != &surface) return;
    SetMesh(surface, nullptr);
}

void Navigation::ResetCrowd(int newCapacity) {
    for (NavMeshAgent* a : agents) Unplace(*a);
    dtFreeCrowd(crowd);
    crowd = nullptr;
    capacity = newCapacity;
    if (!mesh) return;
    crowdRadius = mesh->Settings().agentRadius;
    for (const NavMeshAgent* a : agents) crowdRadius = std::max(crowdRadius, a->Radius());
    crowd = dtAllocCrowd();
    if (!crowd || !crowd->init(capacity, std::max(crowdRadius, 0.01f), &mesh->Detour())) {
        LogError("navigation: out of memory for a crowd of " + std::to_string(capacity) + " agents");
        dtFreeCrowd(crowd);
        crowd = nullptr;
    }
}

void Navigation::AddAgent(NavMeshAgent& a) {
    if (a.navigation) return;
    a.navigation = this;
    agents.push_back(&a);
    // Placed from where its node is at the next step, which reads the pose and so asks for the next move.
    a.GetNode()->AddObserver(a);
    a.movedByHand = false;
}

void Navigation::RemoveAgent(NavMeshAgent& a) {
    if (a.navigation != this) return;
    Unplace(a);
    std::erase(agents, &a);
    a.GetNode()->RemoveObserver(a);
    a.navigation = nullptr;
}

void Navigation::AgentMoved(NavMeshAgent& a) {
    if (a.GetNode() != writing) a.movedByHand = true;
}

void Navigation::AgentChanged(NavMeshAgent& a) {
    if (a.crowdIndex < 0) return;
    if (a.Radius() > crowdRadius) {
        ResetCrowd(capacity);  // the crowd's neighbour grid is sized for its largest agent
        return;
    }
    const dtCrowdAgentParams p = ParamsOf(a, &a);
    crowd->updateAgentParameters(a.crowdIndex, &p);
}

bool Navigation::Place(NavMeshAgent& a) {
    if (!crowd) return false;
    if (a.Radius() > crowdRadius) ResetCrowd(capacity);
    // The crowd finds the polygon near the node itself; a node far off the mesh stays unplaced.
    const glm::vec3 at = a.GetNode()->Position();
    const dtCrowdAgentParams p = ParamsOf(a, &a);
    int index = crowd->addAgent(&at.x, &p);
    if (index < 0) {
        ResetCrowd(capacity * 2);  // full: a bigger crowd, everyone placed again
        if (!crowd) return false;
        index = crowd->addAgent(&at.x, &p);
        if (index < 0) return false;
    }
    if (crowd->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
        crowd->removeAgent(index);
        return false;
    }
    a.crowdIndex = index;
    if (a.hasDestination && !a.arrived) Head(a);
    return true;
}

void Navigation::Unplace(NavMeshAgent& a) {
    if (a.crowdIndex >= 0 && crowd) crowd->removeAgent(a.crowdIndex);
    a.crowdIndex = -1;
    a.velocity = glm::vec3(0);
}

void Navigation::RequestMove(NavMeshAgent& a, uint32_t polygon) {
    a.destinationPolygon = polygon;
    a.arrived = false;
    a.pathStatus = PathStatus::NONE;
    a.remaining = std::numeric_limits<float>::infinity();
    if (a.crowdIndex >= 0) Head(a);
}

void Navigation::Head(NavMeshAgent& a) {
    uint32_t via = 0;
    const std::optional<glm::vec3> waypoint =
        mesh->Waypoint(a.GetNode()->Position(), a.destination, MAX_LEG_POLYGONS, via);
    a.viaWaypoint = waypoint.has_value();
    if (a.viaWaypoint) {
        a.waypoint = *waypoint;
        crowd->requestMoveTarget(a.crowdIndex, via, &a.waypoint.x);
    } else {
        crowd->requestMoveTarget(a.crowdIndex, a.destinationPolygon, &a.destination.x);
    }
}

void Navigation::Stop(NavMeshAgent& a) {
    if (a.crowdIndex < 0) return;
    crowd->resetMoveTarget(a.crowdIndex);
    dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex);
    std::fill(std::begin(ag->vel), std::end(ag->vel), 0.0f);
    std::fill(std::begin(ag->dvel), std::end(ag->dvel), 0.0f);
    a.velocity = glm::vec3(0);
}

void Navigation::OnPhysicsStep(World&, float dt) {
    if (!crowd || dt <= 0) return;
    // Placing may make a bigger crowd, which places everyone again: walk a copy of the list.
    for (size_t i = 0; i < agents.size(); ++i) {
        NavMeshAgent& a = *agents[i];
        if (a.movedByHand) {
            a.movedByHand = false;
            Unplace(a);
        }
        if (a.crowdIndex < 0) Place(a);
    }
    crowd->update(dt, nullptr);
    for (NavMeshAgent* a : agents)
        if (a->crowdIndex >= 0) Follow(*a, dt);
}

void Navigation::Follow(NavMeshAgent& a, float dt) {
    dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex);
    Node* node = a.GetNode();
    if (a.hasDestination && !a.arrived) {
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            a.pathStatus = PathStatus::NONE;
        } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && a.viaWaypoint) {
            a.pathStatus = PathStatus::COMPLETE;  // as far as it is known: the rest is beyond the waypoint
            a.remaining = std::numeric_limits<float>::infinity();
            if (DistanceToEnd(*ag) <= 4 * a.Radius()) Head(a);  // on to the next leg before it slows down
        } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            a.pathStatus = ag->partial ? PathStatus::PARTIAL : PathStatus::COMPLETE;
            a.remaining = DistanceToEnd(*ag);
            // Pressed by its neighbours, an agent can stand still a little off its goal for good.
            const bool heldOff = a.remaining <= a.Radius() &&
                                 std::hypot(ag->vel[0], ag->vel[2]) < HELD_OFF_SPEED * a.Speed();
            if (a.remaining <= std::max(a.StoppingDistance(), ARRIVAL_TOLERANCE) || heldOff) {
                // Detour brakes only within two radii of the end: a stopping distance ends the way here.
                a.arrived = true;
                Stop(a);
            }
        }
    }
    a.velocity = {ag->vel[0], ag->vel[1], ag->vel[2]};
    writing = node;
    node->SetPosition({ag->npos[0], ag->npos[1], ag->npos[2]});
    const glm::vec2 flat(a.velocity.x, a.velocity.z);
    if (glm::length(flat) > 1e-3f && a.AngularSpeed() > 0) {
        // Turn about the up axis toward the motion (the node looks along +z), as fast as allowed.
        const glm::vec3 forward = node->Forward();
        const float current = std::atan2(forward.x, forward.z);
        const float wanted = std::atan2(flat.x, flat.y);
        float turn = std::remainder(wanted - current, glm::two_pi<float>());
        const float most = glm::radians(a.AngularSpeed()) * dt;
        turn = std::clamp(turn, -most, most);
        node->SetRotation(glm::angleAxis(current + turn, glm::vec3(0, 1, 0)));
    }
    writing = nullptr;
    node->WorldMatrix();  // read, so the node tells of its next change
}

}  // namespace engine
