#pragma once
// Walks its node over the world's walkable mesh: SetDestination finds the way, the crowd steers around
// walls and other agents within the speed and acceleration set here, and the node turns toward where it
// moves at angularSpeed. The node's origin is the agent's feet. Moving the node by hand places the agent
// there (on the nearest walkable point) at the next step.
//
// Without a mesh, or with the node far off it, the agent stays where it is and SetDestination says no.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

class Navigation;

class NavMeshAgent : public Component, private NodeObserver {
public:
    ~NavMeshAgent() override;

    float Speed() const { return speed; }                    // units/s at most
    float Acceleration() const { return acceleration; }      // units/s²
    float AngularSpeed() const { return angularSpeed; }      // degrees/s of turning
    float StoppingDistance() const { return stoppingDistance; }  // arrives this close to the destination
    float Radius() const { return radius; }
    float Height() const { return height; }
    void SetSpeed(float value);
    void SetAcceleration(float value);
    void SetAngularSpeed(float value) { angularSpeed = value; }
    void SetStoppingDistance(float value) { stoppingDistance = value; }
    void SetSize(float radius, float height);

    // Heads for the walkable point nearest to target (a destination off the mesh is moved onto it).
    // False, and nothing changes, when the world has no mesh.
    bool SetDestination(const glm::vec3& target);
    // Stops where it is and forgets the destination.
    void Stop();

    glm::vec3 Destination() const { return destination; }  // as moved onto the mesh
    bool HasDestination() const { return hasDestination; }
    // It reached the end of its way, within the stopping distance, and stopped there. With PathStatus
    // PARTIAL the end is the reachable point nearest to an unreachable destination.
    bool HasArrived() const { return arrived; }
    PathStatus GetPathStatus() const { return pathStatus; }
    // Along its way to the end; infinite while the end is beyond the next few corners or not known yet.
    float RemainingDistance() const { return remaining; }
    glm::vec3 Velocity() const { return velocity; }
    // Whether it stands on the mesh (placed in the crowd).
    bool IsOnNavMesh() const { return crowdIndex >= 0; }

    static void Describe(TypeBuilder& t);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Navigation;

    void OnTransformChanged(Node& node) override;

    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 120;
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;

    Navigation* navigation = nullptr;  // while registered
    int crowdIndex = -1;
    uint32_t destinationPolygon = 0;
    glm::vec3 destination{0};
    glm::vec3 waypoint{0};      // where the crowd takes it on a long trip, before the destination
    bool viaWaypoint = false;
    glm::vec3 velocity{0};
    float remaining = 0;
    bool hasDestination = false;
    bool arrived = false;
    PathStatus pathStatus = PathStatus::NONE;
    bool movedByHand = false;  // its node moved since the crowd last placed it or wrote its pose
};

}  // namespace engine
