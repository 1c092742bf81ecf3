/*
 * Casts a beam each frame while active, ends the drawn line and the sparks at what it meets, and
 * kills a guard it strikes. The beam leaves from endPoint; startPoint only sets its direction.
 * BeginGame must run first, as it sets the layer mask and the two line points, without which
 * UpdateGame does nothing.
 */
#include "games/ringboy/LazerCamera.h"

#include "audio/SoundSystem.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/CollisionMatrix.h"
#include "games/ringboy/Enemy.h"
#include "games/ringboy/Game.h"

namespace RingBoyGame {

// Needs both points set, which the callers check. If they coincide there is no direction to
// normalize, and the node's forward stands in.
glm::vec3 LazerCamera::BeamDirection() const {
    const glm::vec3 along = endPoint->Position() - startPoint->Position();
    const float length = glm::length(along);
    return length > 0 ? along / length : GetNode()->Forward();
}

void LazerCamera::BeginGame() {
    ActiveItem::BeginGame();
    // The "Ghost" layer is left out, so dead guards do not stop the beam.
    if (const Game* g = game.Get())
        layerMask = static_cast<int>(engine::LayerMaskBit(g->CharacterLayer()) | engine::LayerMaskBit(g->EnemyLayer()) |
                                     engine::LayerMaskBit(g->DefaultLayer()));
    // The points are made once; a later begin keeps them.
    if (!points.empty() || !startPoint || !endPoint) return;
    const engine::Node* node = GetNode();
    const glm::vec3 from = endPoint->Position();
    // Kept in the node's local space and turned back to world space by ShowLine, so the line
    // follows the node when it moves or turns.
    points = {node->InverseTransformPoint(from), node->InverseTransformPoint(from + BeamDirection() * MAX_RAY_DISTANCE)};
    if (engine::LineRenderer* line = rayLine.Get()) line->SetPositionCount(2);
    ShowLine();
}

void LazerCamera::ShowLine() {
    engine::LineRenderer* line = rayLine.Get();
    if (!line || points.size() < 2) return;
    for (int i = 0; i < 2; ++i) line->SetPosition(i, GetNode()->TransformPoint(points[i]));
}

void LazerCamera::TriggerActive() {
    if (isActive) return;
    isActive = true;
    if (engine::LineRenderer* line = rayLine.Get(); line && !line->GetNode()->ActiveSelf()) line->GetNode()->SetActive(true);
}

void LazerCamera::TriggerDeactive() {
    if (!isActive) return;
    isActive = false;
    if (engine::LineRenderer* line = rayLine.Get(); line && line->GetNode()->ActiveSelf()) line->GetNode()->SetActive(false);
    // Sparks must be stopped here, because UpdateGame returns early for an inactive beam and would
    // leave them playing.
    if (engine::ParticleEffect* fx = pHitFX.Get(); fx && fx->IsPlaying()) fx->Stop();
}

void LazerCamera::UpdateGame(float dt) {
    ActiveItem::UpdateGame(dt);
    engine::World* world = GetWorld();
    if (!isActive || !world || !startPoint || !endPoint || points.size() < 2) return;
    const std::optional<engine::RaycastHit3D> hit = engine::Physics3D::Raycast(
        *world, endPoint->Position(), BeamDirection(), MAX_RAY_DISTANCE, layerMask, false);
    if (hit) {
        const Game* g = game.Get();
        engine::Node* struck = hit->node.Get();
        Enemy* guard = struck ? struck->GetComponent<Enemy>() : nullptr;
        // Death moves the guard to "Ghost", so the beam passes through it from then on and the
        // sound is not repeated every frame. Anything else struck, the boy included, just ends the
        // beam here.
        if (guard && g && struck->Layer() == g->EnemyLayer()) {
            guard->SetState(Enemy::State::DEAD);
            if (SoundSystem* sounds = SoundSystem::Instance())
                sounds->PlayRandomSFX(ExSoundIDs::SFX_MAN_SAD_1, ExSoundIDs::SFX_MAN_SAD_2);
        }
        points[LAST_ID] = GetNode()->InverseTransformPoint(hit->point);
        ShowLine();
        if (engine::ParticleEffect* fx = pHitFX.Get()) {
            // Moved before it plays, so the sparks start at the hit; an effect already playing is
            // only moved, not restarted.
            fx->GetNode()->SetPosition(hit->point);
            if (!fx->IsPlaying()) fx->Play();
        }
        return;
    }
    // A beam that meets nothing shines its whole length, and sparks nowhere: what it hit before (a
    // guard that died and stepped out of it) is gone.
    points[LAST_ID] = GetNode()->InverseTransformPoint(endPoint->Position() + BeamDirection() * MAX_RAY_DISTANCE);
    ShowLine();
    if (engine::ParticleEffect* fx = pHitFX.Get(); fx && fx->IsPlaying()) fx->Stop();
}

void LazerCamera::Describe(engine::TypeBuilder& t) {
    ActiveItem::Describe(t);
    t.Field<&LazerCamera::rayLine>("rayLine")
        .Field<&LazerCamera::startPoint>("startPoint")
        .Field<&LazerCamera::endPoint>("endPoint")
        .Field<&LazerCamera::pHitFX>("pHitFX");
}

}  // namespace RingBoyGame

ENGINE_REGISTER_COMPONENT(RingBoyGame::LazerCamera, "RingBoyGame.LazerCamera")
