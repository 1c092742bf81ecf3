/*
 * A pooled piece is reset each time it is enabled and then reacts to physics contacts. Touching
 * the dead zone's layer hands it back to the Game's pools, while hitting the belt's layer tints it
 * and reports a miss to the Game.
 */
#include "games/fillup/Foam.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Collision3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/render/SpriteRenderer.h"
#include "games/fillup/Game.h"

namespace FillUpGame {

void Foam::OnCreate() {
    if (const engine::SpriteRenderer* look = spriteRenderer.Get()) foamColor = look->color;
}

// The tint saved in OnCreate is put back here, so a piece that failed in an earlier use drops in
// its own colour and can fail again.
void Foam::OnEnable() {
    SetTint(foamColor);
    isFailed = false;
}

void Foam::SetTint(const glm::vec4& color) {
    if (engine::SpriteRenderer* look = spriteRenderer.Get()) look->SetColor(color);
}

void Foam::AddForce(const glm::vec3& force) {
    engine::Rigidbody3D* rb = body.Get();
    if (!rb) return;
    // A reused body may still carry motion from its last fall, which would add to the new push.
    rb->SetVelocity(glm::vec3(0));
    rb->SetAngularVelocity(glm::vec3(0));
    rb->AddForce(force);
}

void Foam::OnTriggerEnter3D(engine::Collider3D& other) {
    Game* g = game.Get();
    if (g && other.GetNode()->Layer() == g->DeadZoneLayer()) g->ReturnFoamPool(this);
}

void Foam::OnCollisionEnter3D(const engine::Collision3D& collision) {
    Game* g = game.Get();
    if (!g || isFailed || !collision.node) return;
    // A piece moved under another parent no longer counts as a miss.
    if (collision.node->Layer() != g->BeltLayer() || GetNode()->Parent() != g->boxParent.Get()) return;
    isFailed = true;
    SetTint(failedColor);
    g->TriggerFailPeanut();
}

void Foam::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&Foam::spriteRenderer>("spriteRenderer").Field<&Foam::failedColor>("failedColor").Field<&Foam::body>("body");
}

}  // namespace FillUpGame

ENGINE_REGISTER_COMPONENT(FillUpGame::Foam, "FillUpGame.Foam")
