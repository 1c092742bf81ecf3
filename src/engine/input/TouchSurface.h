#pragma once
// A full-screen surface that turns touches into pointer events for game code: a level's data binds
// these lists to the game's touch entry points.
//
// Of several active surfaces, the one in the most recently loaded scene, and within a scene the last
// in node order, takes each new press (a level's surface over the shell's); the others get none of
// it. A press keeps going to the surface it started on until release, even if a newer one appears.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/PersistentCalls.h"
#include "engine/input/PointerEventData.h"

namespace engine {

class TypeBuilder;
class World;

class TouchSurface : public Component {
public:
    // Each is invoked with a const PointerEventData* that lives for the length of the call.
    // Per press: enter, down, drags while held, up, exit. While the finger is over a screen control
    // the surface gets an exit, and an enter when the finger comes back off it; drags go on all along.
    PersistentCalls onPointerDown;
    PersistentCalls onPointerUp;
    PersistentCalls onPointerDrag;
    PersistentCalls onPointerEnter;
    PersistentCalls onPointerExit;
    // World z of the plane the event's world positions lie on, as the main camera sees it; with a
    // planeAnchor, measured from the anchor's world z instead. A level whose camera travels along z
    // anchors the plane to the camera, so a finger that stays still keeps its world point and drags
    // measure the finger's travel alone.
    float planeZ = 0;
    Ref<Node> planeAnchor;

    // The plane's world z now.
    float PlaneZ() const;

    // Invokes the list that matches event.phase.
    void Deliver(const PointerEventData& event);

    // The active surface that takes a new press, or nullptr.
    static TouchSurface* Topmost(const World& world);

    static void Describe(TypeBuilder& t);
};

}  // namespace engine
