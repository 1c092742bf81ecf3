/*
 * Keeps an agent's settings and destination and passes changes on to the world's Navigation, which
 * does the walking. The navigation pointer is set while the agent is registered, so the setters
 * store first and forward only then; Navigation reads the stored values when it places the agent.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/World.h"
#include "engine/navigation/Navigation.h"

namespace engine {

void NavMeshAgent::Describe(TypeBuilder& t) {
    t.Field<&NavMeshAgent::speed>("speed")
        .Field<&NavMeshAgent::acceleration>("acceleration")
        .Field<&NavMeshAgent::angularSpeed>("angularSpeed")
        .Field<&NavMeshAgent::stoppingDistance>("stoppingDistance")
        .Field<&NavMeshAgent::radius>("radius")
        .Field<&NavMeshAgent::height>("height");
}

NavMeshAgent::~NavMeshAgent() {
    // Navigation lists agents by raw pointer, so none may outlive its entry. After OnDisable the
    // pointer is null and this does nothing.
    if (navigation) navigation->RemoveAgent(*this);
}

void NavMeshAgent::OnTransformChanged(Node&) {
    // Navigation's own pose writes may arrive here too; AgentMoved ignores the node being written.
    if (navigation) navigation->AgentMoved(*this);
}

void NavMeshAgent::OnEnable() {
    if (World* w = GetWorld()) Navigation::Of(*w).AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (navigation) navigation->RemoveAgent(*this);
}

void NavMeshAgent::SetSpeed(float value) {
    speed = value;
    if (navigation) navigation->AgentChanged(*this);
}

void NavMeshAgent::SetAcceleration(float value) {
    acceleration = value;
    if (navigation) navigation->AgentChanged(*this);
}

void NavMeshAgent::SetSize(float newRadius, float newHeight) {
    radius = newRadius;
    height = newHeight;
    if (navigation) navigation->AgentChanged(*this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    World* world = GetWorld();
    const NavMesh* mesh = world ? Navigation::Of(*world).Mesh() : nullptr;
    if (!mesh) return false;
    uint32_t polygon = 0;
    const std::optional<glm::vec3> onMesh = mesh->NearestPoint(target, &polygon);
    if (!onMesh) return false;
    // Stored before RequestMove, which steers a placed agent by this field.
    destination = *onMesh;
    hasDestination = true;
    if (navigation) navigation->RequestMove(*this, polygon);
    return true;
}

void NavMeshAgent::Stop() {
    // Cleared here because Navigation's Stop returns early for an unplaced agent.
    hasDestination = false;
    arrived = false;
    pathStatus = PathStatus::NONE;
    remaining = 0;
    if (navigation) navigation->Stop(*this);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::NavMeshAgent, "NavMeshAgent")
