/*
 * Keeps a box's count of foam pieces in step with what enters and leaves its trigger. Both trigger
 * callbacks filter through CountedPiece, then update the count, the gauge, the piece's parent and
 * objPoops, and report to the game through TriggerFullBox. CloseLid sets isDone, which shuts that
 * filter for good, and sends the listed pieces to the middle. PoseLid turns the hinge each update
 * to match the lid's animator.
 */
#include "games/fillup/Box.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "games/fillup/Game.h"

namespace FillUpGame {

void Box::OnCreate() {
    if (engine::MeshRenderer* mesh = boxMesh.Get()) material = mesh->GetMaterial(0);
    // Taken before PoseLid first writes the hinge, since every later pose is blended from this
    // one.
    if (engine::Node* pivot = lidPivot.Get()) lidOpenRotation = pivot->LocalRotation();
}

void Box::BeginGame() {
    GameItem::BeginGame();
    foamCount = 0;
    UpdateProgression(0);
}

void Box::UpdateProgression(float progression) {
    if (engine::Material* m = material.Get()) m->SetFloat("_Progress", isShowEffect ? std::min(progression, 1.0f) : 0.0f);
}

// Not capped: 120 pieces in a box for 100 give 1.2. A capacity of 0 or less counts as full, which
// also avoids dividing by zero.
float Box::Ratio() const {
    return MaxFoamContains > 0 ? static_cast<float>(foamCount) / static_cast<float>(MaxFoamContains) : 1.0f;
}

engine::Node* Box::CountedPiece(const engine::Collider3D& other) const {
    const Game* g = game.Get();
    // Exits are filtered too, so pieces gathering in a closed box keep their parent and their
    // place in the list. Callers may use game unchecked once they get a piece.
    if (!g || isDone) return nullptr;
    const engine::Rigidbody3D* body = other.AttachedBody();
    engine::Node* piece = body ? body->GetNode() : other.GetNode();
    return piece->Layer() == g->FoamLayer() ? piece : nullptr;
}

void Box::OnTriggerEnter3D(engine::Collider3D& other) {
    engine::Node* piece = CountedPiece(other);
    if (!piece) return;
    ++foamCount;
    UpdateProgression(Ratio());
    if (piece->Parent() != GetNode()) piece->SetParent(GetNode(), true);
    // Sent for every piece that enters at or above capacity, not only for the one that fills the
    // box.
    if (Ratio() >= 1) game->TriggerFullBox(true);
    objPoops.emplace_back(piece);
}

void Box::OnTriggerExit3D(engine::Collider3D& other) {
    engine::Node* piece = CountedPiece(other);
    if (!piece) return;
    const int before = foamCount;
    foamCount = std::max(foamCount - 1, 0);
    UpdateProgression(Ratio());
    // A piece switched off as the pool takes it back leaves without moving: the pool hands it out
    // under the box parent again. Moving it now would reparent a node in the middle of its switch-off.
    if (piece->Parent() == GetNode() && piece->ActiveInHierarchy()) piece->SetParent(game->boxParent.Get(), true);
    // Sent only when the count drops below capacity: with room for 100, going from 100 to 99
    // reports it, while 101 to 100 and 99 to 98 do not.
    if (before >= MaxFoamContains && Ratio() < 1) game->TriggerFullBox(false);
    std::erase(objPoops, engine::Ref<engine::Node>(piece));
}

void Box::CloseLid() {
    if (isClosing) return;
    // Set before the pieces start moving, so their movement no longer changes the count.
    isDone = true;
    UpdateProgression(0);
    if (engine::Animator* lid = Lid.Get()) {
        // Set only with a lid, because the end of its closing is what clears it again.
        isClosing = true;
        lid->SetBool("close", true);
    }
    OnRemovePoop();
}

void Box::OnRemovePoop() {
    float delay = 0;
    for (const engine::Ref<engine::Node>& ref : objPoops) {
        engine::Node* piece = ref.Get();
        if (!piece) continue;  // a piece the pool destroyed
        // Physics would otherwise pull the piece about while the tween moves it.
        if (auto* body = piece->GetComponent<engine::Rigidbody3D>()) body->SetBodyType(engine::BodyType3D::KINEMATIC);
        // In the box's own space, so the pieces ride along when the row slides.
        engine::Tween::LocalMove(piece, gatherPoint, GATHER_SECONDS).SetDelay(delay);
        // Skipped pieces take no slot. With 100 pieces the last sets off after 1.485 seconds and
        // arrives at 1.985.
        delay += GATHER_STAGGER;
    }
}

void Box::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    PoseLid();
}

void Box::PoseLid() {
    engine::Node* pivot = lidPivot.Get();
    const engine::Animator* lid = Lid.Get();
    if (!pivot || !lid) return;
    // The hinge stands open in any state but Closing and Closed. Halfway through Closing the value
    // is 0.5, half the turn; the clamp stops it from swinging past shut.
    float shut = 0;
    if (lid->IsInState("Closing")) shut = std::clamp(lid->NormalizedTime(), 0.0f, 1.0f);
    else if (lid->IsInState("Closed")) shut = 1;
    const glm::quat closed = glm::quat(glm::radians(lidClosedAngles));
    pivot->SetLocalRotation(glm::slerp(lidOpenRotation, closed, shut));
}

// The lid's end event calls FinishClosingLid by this name; if it were not found, isClosing would
// stay true.
void Box::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&Box::MaxFoamContains>("MaxFoamContains")
        .Field<&Box::boxMesh>("boxMesh")
        .Field<&Box::Lid>("Lid")
        .Field<&Box::lidPivot>("lidPivot")
        .Field<&Box::lidClosedAngles>("lidClosedAngles")
        .Field<&Box::gatherPoint>("gatherPoint")
        .Field<&Box::isShowEffect>("isShowEffect")
        .Operation<&Box::FinishClosingLid>("FinishClosingLid");
}

}  // namespace FillUpGame

ENGINE_REGISTER_COMPONENT(FillUpGame::Box, "FillUpGame.Box")
