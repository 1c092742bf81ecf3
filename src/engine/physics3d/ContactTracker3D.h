#pragma once
// The contact pairs of the 3D world from one step to the next, and their delivery to the components.
//
// The world hands over the pairs a listening side touched in a step; they are sorted by their key (the
// join numbers of both colliders), so this step's list and the last one are compared by walking both
// in order, and hooks run in an order that does not depend on memory. Every list keeps its storage
// between steps: after the first steps, tracking allocates nothing. Of a pair, the collider that joined
// the world first hears first.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ContactDelivery.h"
#include "engine/core/Object.h"
#include "engine/physics3d/Collision3D.h"

namespace engine {

class Collider3D;

struct ContactPair3D {
    Ref<Collider3D> a, b;
    bool trigger = false;
    glm::vec3 normal{0};            // from a toward b
    int pointCount = 0;
    glm::vec3 points[Collision3D::MAX_POINTS]{};
    glm::vec3 relativeVelocity{0};  // b's velocity minus a's
    float impulse = 0;
    uint64_t key = 0;               // set by Add
    bool announced = false;         // its enter went out: only then may an exit follow
    bool gone = false;              // a side left the world since the last step
};

class ContactTracker3D {
public:
    // Starts the list of this step's touching pairs. Add takes a pair that a listening side touched; a
    // pair added twice keeps its first data.
    void BeginStep();
    void Add(const ContactPair3D& pair);
    // Compares this step's pairs with the last step's and calls the hooks: enters and stays, then exits.
    void Dispatch();
    // The collider leaves the world: the exit of each of its pairs is delivered now.
    void Forget(const Collider3D& collider);
    size_t PairCount() const;

private:
    using Phase = ContactPhase;
    struct Event {
        ContactPair3D pair;
        Phase phase;
    };
    ContactPair3D* FindLive(uint64_t key);
    void Deliver(const ContactPair3D& pair, Phase phase) const;
    void DeliverSide(Collider3D& self, Collider3D& other, const ContactPair3D& pair, bool flipped, Phase phase) const;

    std::vector<ContactPair3D> live, next;  // sorted by key once dispatched
    std::vector<uint64_t> byHighSlot;       // live keys with their halves swapped, sorted: a collider's pairs as the later side
    std::vector<Event> events;
};

}  // namespace engine
