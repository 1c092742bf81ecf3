/*
 * Traces a laser beam anew each frame and acts on what it meets. UpdateGame resets the counters
 * and casts the first segment; RayForward walks its hits in order and calls itself for the next
 * segment at each mirror. All segments write into the shared `points`, with latestIndex marking
 * the end of the current one, and the line renderer is kept in step with them. BeginGame must come
 * before the first UpdateGame, because it fills `points`. A beam can delete its own duck halfway
 * through, so IsDeleted is checked again after the trace.
 */
#include "games/pullpin/hazards/LaserDuck.h"

#include "audio/HapticFeedback.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "games/pullpin/Character.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/LayerLookup.h"
#include "games/pullpin/MirrorPin.h"
#include "games/pullpin/SameScene.h"
#include "games/pullpin/SoundCues.h"

namespace PullThePinGame {

namespace {

void ImpactFeedback(engine::World* world) {
    PlayRandomSound(ExSoundIDs::SFX_IMPACT_HARD_1, ExSoundIDs::SFX_IMPACT_HARD_3);
    HapticFeedback::Generate(world, UIFeedbackType::ImpactMedium);
}

engine::Node* BodyNode(const engine::RaycastHit2D& hit) {
    const engine::Rigidbody2D* body = hit.rigidbody.Get();
    return body ? body->GetNode() : nullptr;
}

}  // namespace

void LaserDuck::OnCreate() {
    GameItem::OnCreate();
    layerMask = LayerMaskOf(*this, {Character::GROUND_LAYER, "PinBody", Character::CHARACTER_LAYER, "Obstacle"});
    characterLayer = LayerIndex(*this, Character::CHARACTER_LAYER);
    obstacleLayer = LayerIndex(*this, "Obstacle");
}

void LaserDuck::BeginGame() {
    GameItem::BeginGame();
    InitLaserRay();
    if (Game* g = game.Get()) g->InitializeExplosionPool();
}

void LaserDuck::InitLaserRay() {
    const glm::vec3 eye = eyePoint ? eyePoint->Position() : GetNode()->Position();
    // Eye and end start at the same place, a beam of no length, so points[0] and points[1] exist
    // before the first trace.
    points.assign(2, eye);
    latestIndex = 1;
    UpdateLine();
}

void LaserDuck::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    if (IsDeleted() || !eyePoint || !display) return;
    const glm::vec3 eye = eyePoint->Position();
    if (eye != points[0]) UpdateFirstPoint(eye);
    // Only the counters restart; `points` keeps last frame's size, so a beam with the same number
    // of mirrors reuses its slots.
    contactMirrorCount = 0;
    latestIndex = 1;
    glm::vec3 forward = display->Forward();
    // The level is flat, so any tilt of the display out of the plane is dropped. A display facing
    // straight along z leaves no direction, and normalizing a zero vector would give NaN.
    forward.z = 0;
    if (glm::length(forward) == 0) return;
    RayForward(eye, glm::normalize(forward), GetNode());
    if (IsDeleted()) return;
    // The eye, one point per mirror and the end. If the last frame had three mirrors (5 points)
    // and this one has one, 3 are wanted and the 2 stale ones are cut off. Growth is handled in
    // ContactMirror.
    const size_t wanted = static_cast<size_t>(contactMirrorCount) + 2;
    if (points.size() > wanted) {
        points.resize(wanted);
        UpdateLine();
    }
}

// Each hit either lets the beam through (continue) or ends the segment (return). The loop relies
// on hits being ordered from near to far, since the first thing that stops the beam hides all
// behind it.
void LaserDuck::RayForward(glm::vec3 from, glm::vec3 direction, engine::Node* raycastFrom) {
    engine::World* world = GetWorld();
    if (IsDeleted() || !world) return;
    const auto hits = engine::Physics2D::RaycastAll(*world, glm::vec2(from), glm::vec2(direction), RAYCAST_LENGTH,
                                                    layerMask);
    // Layers as the beam met them: a character it kills leaves for the ghost layer at once, and its
    // other colliders further along must still let the beam through.
    std::vector<int> layers;
    layers.reserve(hits.size());
    for (const engine::RaycastHit2D& hit : hits) layers.push_back(hit.node ? hit.node->Layer() : -1);
    for (size_t i = 0; i < hits.size(); ++i) {
        const engine::RaycastHit2D& hit = hits[i];
        engine::Node* node = hit.node.Get();
        engine::Node* bodyNode = BodyNode(hit);
        // The segment starts on or inside raycastFrom, so without this check it would end at once
        // on the duck or mirror it leaves.
        if (!SameScene(node, GetNode()) || node == raycastFrom || (bodyNode && bodyNode == raycastFrom)) continue;
        // Hits are 2D; taking z from the segment's start keeps the whole line at the eye's depth.
        const glm::vec3 point(hit.point, from.z);
        const int layer = layers[i];
        if (layer == characterLayer) {
            // The beam goes on through: the dead leave for the ghost layer, out of the beam's mask.
            if (Character* victim = node->GetComponentInParent<Character>()) {
                victim->TriggerDead();
                if (Game* g = game.Get()) g->GenerateHitFXAt(point);
                ImpactFeedback(world);
            }
            continue;
        }
        if (layer != obstacleLayer) {  // ground and pin bodies stop the beam
            UpdateLastPoint(point);
            ShowSparksAtEnd();
            return;
        }
        if (!bodyNode) continue;  // an obstacle without a body lets the beam through
        if (bodyNode->GetComponent<MirrorPin>()) {
            UpdateLastPoint(point);
            // The beam bounces at most 32 times; the next mirror stops it like a wall, which also
            // bounds the recursion.
            if (contactMirrorCount >= MAX_MIRRORS) {
                ShowSparksAtEnd();
                return;
            }
            // The way back mirrored across the mirror's normal, the right axis of its node: 2(b.n)n - b.
            const glm::vec2 back = glm::normalize(glm::vec2(from) - hit.point);
            glm::vec2 axis(node->Right());
            axis = glm::length(axis) > 0 ? glm::normalize(axis) : glm::vec2(1, 0);
            // A beam going right has back = (-1, 0). On a mirror with axis (-0.71, 0.71) the dot
            // product is 0.71, twice that along the axis is (-1, 1), and minus back leaves (0, 1):
            // straight up. An axis pointing the other way gives the same result, as it enters
            // twice.
            const glm::vec2 bounced = 2 * glm::dot(back, axis) * axis - back;
            // Must come before the recursive call, which writes its end to the new latestIndex.
            ContactMirror();
            RayForward(point, glm::vec3(bounced, 0), node);
            return;
        }
        if (LaserDuck* duck = bodyNode->GetComponent<LaserDuck>()) {
            duck->TriggerDead();
            ImpactFeedback(world);
            // After its own death this duck has no beam to carry on; a beam that kills another
            // duck goes on through it.
            if (duck == this) return;
            continue;
        }
        UpdateLastPoint(point);  // any other obstacle with a body stops the beam
        ShowSparksAtEnd();
        return;
    }
    // Nothing stopped this segment: it runs its full length, and there is no surface to spark on.
    UpdateLastPoint(from + direction * RAYCAST_LENGTH);
    // Sparks left from an earlier frame would otherwise hang where the beam used to end.
    HideSparks();
}

// Fixes the mirror's point in place and opens the next slot, which starts as a copy of that point
// until the next segment sets its real end.
void LaserDuck::ContactMirror() {
    ++latestIndex;
    ++contactMirrorCount;
    const glm::vec3 copy = points[static_cast<size_t>(latestIndex - 1)];
    if (points.size() > static_cast<size_t>(latestIndex)) points[static_cast<size_t>(latestIndex)] = copy;
    else points.push_back(copy);
    // The renderer needs the new point count before UpdateLastPoint sets a position at the new
    // index.
    UpdateLine();
}

void LaserDuck::UpdateFirstPoint(glm::vec3 position) {
    points[0] = position;
    if (rayLine) rayLine->SetPosition(0, position);
}

void LaserDuck::UpdateLastPoint(glm::vec3 position) {
    points[static_cast<size_t>(latestIndex)] = position;
    if (rayLine) rayLine->SetPosition(latestIndex, position);
}

void LaserDuck::UpdateLine() {
    engine::LineRenderer* line = rayLine.Get();
    if (!line) return;
    line->SetPositionCount(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) line->SetPosition(static_cast<int>(i), points[i]);
}

void LaserDuck::ShowSparksAtEnd() {
    engine::ParticleEffect* sparks = sparkFX.Get();
    if (!sparks) return;
    sparks->GetNode()->SetPosition(points[static_cast<size_t>(latestIndex)]);
    // Playing only when stopped lets the effect run on while the beam moves, instead of restarting
    // it each frame.
    if (!sparks->IsPlaying()) sparks->Play();
}

void LaserDuck::HideSparks() {
    if (engine::ParticleEffect* sparks = sparkFX.Get()) sparks->Stop();
}

void LaserDuck::TriggerDead() {
    Game* g = game.Get();
    // Two beams, or two hits of one beam, may reach the same duck; the deleted check keeps the
    // explosion and sound to one.
    if (!g || IsDeleted()) return;
    if (deadFXPoint) g->GenerateExplosionFXAt(deadFXPoint->Position());
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactLight);
    PlayRandomSound(ExSoundIDs::SFX_IMPACT_HARD_1, ExSoundIDs::SFX_IMPACT_HARD_3);
    Delete();
}

void LaserDuck::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&LaserDuck::rayLine>("rayLine")
        .Field<&LaserDuck::display>("display")
        .Field<&LaserDuck::eyePoint>("eyePoint")
        .Field<&LaserDuck::deadFXPoint>("deadFXPoint")
        .Field<&LaserDuck::sparkFX>("sparkFX")
        .Field<&LaserDuck::RAYCAST_LENGTH>("RAYCAST_LENGTH")
        .Operation<&LaserDuck::TriggerDead>("TriggerDead");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::LaserDuck, "PullThePinGame.LaserDuck")
