#pragma once
// The contact pairs of the 2D world from one step to the next, and their delivery to the components.
//
// Box2D reports contacts from inside its step, where nothing may change the world, so the tracker only
// writes down there which collider pairs start and stop touching (Began, Ended: Box2D's fixture
// contacts, several per pair for a collider cut into pieces) and, after the step, which overlaps a
// query found (Overlaps). Dispatch then calls the hooks: enter for a pair touching that was not
// announced, stay for one that was, exit for an announced pair no longer touching; enters and stays
// first, then the exits. A pair whose collider went, or went inactive in an earlier hook, is skipped.
//
// Nothing is allocated per pair or per step: the pairs live in one pool reused from step to step, each
// collider keeps its own pairs in a list linked through them (a pair is found by walking the shorter of
// its two colliders' lists), and a hook runs only on a node that has a component overriding it
// (Node::ContactHooks). The contact data of a collision (normal, points, speed) is worked out only for
// pairs someone listens to, and kept for their exit.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ContactDelivery.h"

class b2Contact;

namespace engine {

class Collider2D;

class ContactTracker2D {
public:
    // Called by Box2D's contact listener: a fixture contact starts or stops touching.
    void Began(b2Contact& contact);
    void Ended(b2Contact& contact);
    // Starts a step's queries; Overlaps notes a pair found overlapping in this step.
    void BeginStep() { ++step; }
    void Overlaps(Collider2D& trigger, Collider2D& other);
    // Delivers the hooks of the step, in the order of the pool (which follows only what happened).
    void Dispatch();
    // The collider leaves the world: the exit of each of its announced pairs is delivered now, while
    // both colliders can still be read.
    void Forget(Collider2D& collider);
    size_t PairCount() const { return live; }

private:
    static constexpr uint32_t NONE = UINT32_MAX;
    using Phase = ContactPhase;

    // What a collision hook is told, from a toward b.
    struct ContactData {
        glm::vec2 normal{0};
        int pointCount = 0;
        glm::vec2 points[2]{};
        glm::vec2 relativeVelocity{0};  // b's velocity minus a's as the step began
    };
    struct Pair {
        Collider2D* a = nullptr;  // null: a free slot. A collider forgets its pairs before it goes.
        Collider2D* b = nullptr;
        b2Contact* contact = nullptr;  // one of its touching fixture contacts, for the contact data
        uint32_t touching = 0;         // fixture contacts touching now
        uint32_t seenStep = 0;         // the step a query last found it overlapping
        uint32_t next[2]{NONE, NONE};  // in the lists of a (0) and b (1); a free slot uses next[0]
        uint32_t prev[2]{NONE, NONE};
        bool trigger = false;
        bool announced = false;  // its enter went out: only then may an exit follow
        ContactData data;        // of the last step someone listened to its collision hooks
    };

    bool Touching(const Pair& p) const { return p.touching > 0 || p.seenStep == step; }
    uint32_t Find(const Collider2D& a, const Collider2D& b) const;
    uint32_t Make(Collider2D& a, Collider2D& b, bool trigger);
    void Free(uint32_t index);
    void Link(uint32_t index, int side);
    void Unlink(uint32_t index, int side);
    static int SideOf(const Pair& p, const Collider2D& c) { return p.a == &c ? 0 : 1; }
    ContactData DataOf(Pair& p) const;
    b2Contact* TouchingContact(const Pair& p) const;
    void DeliverTouching(uint32_t index);
    void DeliverExit(const Pair& p) const;
    void DeliverSide(Collider2D& self, Collider2D& other, const Pair& p, bool flipped, Phase phase) const;

    std::vector<Pair> pairs;
    uint32_t freeList = NONE;
    size_t live = 0;
    uint32_t step = 1;
    std::vector<Pair> ending;  // exits Forget is delivering; nested calls stack theirs above
};

}  // namespace engine
