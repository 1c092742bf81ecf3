/*
 * Throws the camera node about a stored rest position, within a radius that follows the time left.
 * Shake only sets the time and the flag; OnUpdate does the moving and at the end restores the rest
 * position, so that has to be recorded before a shake begins.
 */
#include "framework/helpers/CameraShake.h"

#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace Helpers {

void CameraShake::OnCreate() {
    if (camTransform) return;
    if (engine::Camera* main = engine::Camera::Main(*GetWorld())) camTransform = main->GetNode();
}

void CameraShake::OnEnable() { OnUpdatePosition(); }

void CameraShake::OnUpdatePosition() {
    if (camTransform) originalPos = camTransform->LocalPosition();
}

// A call during a shake replaces the time left; it does not add to it.
void CameraShake::Shake(float duration) {
    shakeDuration = duration;
    isShaking = true;
}

// Draws from the surrounding cube and rejects points outside the sphere, which spreads them
// evenly; about half the draws pass.
glm::vec3 CameraShake::RandomInsideUnitSphere() const {
    engine::Random& random = Rand();
    while (true) {
        const glm::vec3 p(random.Range(-1, 1), random.Range(-1, 1), random.Range(-1, 1));
        if (glm::dot(p, p) <= 1) return p;
    }
}

void CameraShake::OnUpdate() {
    if (!isShaking || !camTransform) return;
    if (shakeDuration > 0) {
        // With 0.7 and half a second left, the target lies at most 0.35 units from rest.
        const glm::vec3 target = originalPos + RandomInsideUnitSphere() * shakeAmount * shakeDuration;
        camTransform->SetLocalPosition(glm::mix(camTransform->LocalPosition(), target, SETTLE));
        shakeDuration -= Time().deltaTime * decreaseFactor;
        return;
    }
    shakeDuration = 0;
    // The blended steps leave the node off centre, so it is put back exactly.
    camTransform->SetLocalPosition(originalPos);
    isShaking = false;
}

void CameraShake::Describe(engine::TypeBuilder& t) {
    t.Field<&CameraShake::camTransform>("camTransform")
        .Field<&CameraShake::shakeDuration>("shakeDuration")
        .Field<&CameraShake::shakeAmount>("shakeAmount")
        .Field<&CameraShake::decreaseFactor>("decreaseFactor")
        .Operation<&CameraShake::Shake>("Shake")
        .Operation<&CameraShake::OnUpdatePosition>("OnUpdatePosition");
}

}  // namespace Helpers

ENGINE_REGISTER_COMPONENT(Helpers::CameraShake, "CameraShake")
