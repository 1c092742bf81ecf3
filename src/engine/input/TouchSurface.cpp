/*
 * Hands each pointer event to the call list for its phase, picks the surface that takes a new
 * press and gives the depth of the plane events lie on. Deliver uses only the surface it is called
 * on, so the caller chooses with Topmost and then sticks to that surface.
 */
#include "engine/input/TouchSurface.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void TouchSurface::Deliver(const PointerEventData& event) {
    const PersistentCalls* calls = nullptr;
    switch (event.phase) {
        case PointerPhase::DOWN: calls = &onPointerDown; break;
        case PointerPhase::UP: calls = &onPointerUp; break;
        case PointerPhase::DRAG: calls = &onPointerDrag; break;
        case PointerPhase::ENTER: calls = &onPointerEnter; break;
        case PointerPhase::EXIT: calls = &onPointerExit; break;
    }
    calls->Invoke(CallArg(std::in_place_type<const PointerEventData*>, &event));
}

float TouchSurface::PlaneZ() const {
    const Node* anchor = planeAnchor.Get();
    // An anchor at z -10 with planeZ 10 puts the plane at 0; without an anchor it lies at 10.
    return anchor ? anchor->Position().z + planeZ : planeZ;
}

TouchSurface* TouchSurface::Topmost(const World& world) {
    TouchSurface* last = nullptr;
    world.ForEachComponent<TouchSurface>([&](TouchSurface& surface) {
        // Each enabled surface overwrites the one before, so the last visited wins.
        if (surface.IsActiveAndEnabled()) last = &surface;
    });
    return last;
}

void TouchSurface::Describe(TypeBuilder& t) {
    t.Field<&TouchSurface::onPointerDown>("onPointerDown")
        .Field<&TouchSurface::onPointerUp>("onPointerUp")
        .Field<&TouchSurface::onPointerDrag>("onPointerDrag")
        .Field<&TouchSurface::onPointerEnter>("onPointerEnter")
        .Field<&TouchSurface::onPointerExit>("onPointerExit")
        .Field<&TouchSurface::planeZ>("planeZ")
        .Field<&TouchSurface::planeAnchor>("planeAnchor");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::TouchSurface, "TouchSurface")
