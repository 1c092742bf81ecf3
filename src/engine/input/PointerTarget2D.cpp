/*
 * Finds which target takes a press at a world point and runs the response lists set in its data.
 * TopmostAt goes from the colliders under the point to their targets and picks the nearest one;
 * the input system then hands that target its events through Deliver and, after the release,
 * DeliverClick.
 */
#include "engine/input/PointerTarget2D.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

namespace {

void Invoke(PersistentCalls& calls, const PointerEventData& event) {
    // The call argument holds only a pointer to the event, so a callback that needs the data later
    // has to copy it.
    calls.Invoke(CallArg(std::in_place_type<const PointerEventData*>, &event));
}

}  // namespace

void PointerTarget2D::Deliver(const PointerEventData& event) {
    switch (event.phase) {
        case PointerPhase::DOWN: Invoke(onPointerDown, event); break;
        case PointerPhase::DRAG: Invoke(onDrag, event); break;
        case PointerPhase::UP: Invoke(onPointerUp, event); break;
        case PointerPhase::ENTER:
        case PointerPhase::EXIT: break;
    }
}

void PointerTarget2D::DeliverClick(const PointerEventData& event) { Invoke(onClick, event); }

PointerTarget2D* PointerTarget2D::TopmostAt(World& world, glm::vec2 worldPoint) {
    // Asking Physics2DWorld::Of would add the physics system in the middle of the frame's system walk.
    if (!world.GetSystem<Physics2DWorld>()) return nullptr;
    std::vector<PointerTarget2D*> candidates;
    for (Collider2D* collider : Physics2D::OverlapPointAll(world, worldPoint)) {
        if (!collider->IsActiveAndEnabled()) continue;
        PointerTarget2D* target = collider->GetNode()->GetComponentInParent<PointerTarget2D>();
        // Several colliders can lead to the same target, so each target is listed once.
        if (target && target->IsActiveAndEnabled() &&
            std::find(candidates.begin(), candidates.end(), target) == candidates.end())
            candidates.push_back(target);
    }
    if (candidates.empty()) return nullptr;
    // A lone candidate needs no ranking, which spares the search through the world's targets.
    if (candidates.size() == 1) return candidates[0];
    std::vector<PointerTarget2D*> inOrder;
    world.FindComponents<PointerTarget2D>(inOrder);
    auto rank = [&](PointerTarget2D* t) {
        return std::find(inOrder.begin(), inOrder.end(), t) - inOrder.begin();
    };
    return *std::min_element(candidates.begin(), candidates.end(), [&](PointerTarget2D* a, PointerTarget2D* b) {
        const float za = a->GetNode()->Position().z, zb = b->GetNode()->Position().z;
        // Smaller z wins. On equal z the higher rank counts as smaller, so with z 0 for both and
        // ranks 2 and 5 the target of rank 5 is returned.
        if (za != zb) return za < zb;
        return rank(a) > rank(b);
    });
}

void PointerTarget2D::Describe(TypeBuilder& t) {
    t.Field<&PointerTarget2D::onPointerDown>("onPointerDown")
        .Field<&PointerTarget2D::onDrag>("onDrag")
        .Field<&PointerTarget2D::onPointerUp>("onPointerUp")
        .Field<&PointerTarget2D::onClick>("onClick");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::PointerTarget2D, "PointerTarget2D")
