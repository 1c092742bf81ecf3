#pragma once
// The contact pairs of the 2D world from one step to the next, and their delivery to the components.
//
// Box2D reports contacts from inside its step, where nothing may change the world, so the layer
// gathers the touching pairs after each step, works out enter, stay and exit by comparing them with
// the step before, and only then calls the hooks. A pair whose collider died, or went inactive in an
// earlier hook, is skipped.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace engine {

class Collider2D;

struct ContactPair2D {
    Ref<Collider2D> a, b;
    bool trigger = false;
    glm::vec2 normal{0};            // from a toward b
    int pointCount = 0;
    glm::vec2 points[2]{};
    glm::vec2 relativeVelocity{0};  // b's velocity minus a's
    uint64_t key = 0;               // set by ContactTracker2D::Add
    bool announced = false;         // its enter went out: only then may an exit follow
};

class ContactTracker2D {
public:
    // Starts the list of this step's touching pairs; Add ignores a pair already listed.
    void BeginStep();
    void Add(const ContactPair2D& pair);
    // Compares this step's pairs with the last step's and calls the hooks: enter and stay in the
    // order the pairs were added, then the exits.
    void Dispatch();
    // The collider leaves the world: the exit of each of its pairs is delivered now.
    void Forget(const Collider2D& collider);
    size_t PairCount() const { return live.size(); }

private:
    enum class Phase { ENTER, STAY, EXIT };
    struct Event {
        ContactPair2D pair;
        Phase phase;
    };
    void Deliver(const ContactPair2D& pair, Phase phase) const;
    void DeliverSide(Collider2D& self, Collider2D& other, const ContactPair2D& pair, bool flipped, Phase phase) const;
    void Reindex(std::vector<ContactPair2D>& pairs, std::unordered_map<uint64_t, size_t>& index);

    std::vector<ContactPair2D> live, next;  // last dispatched step's pairs; the pairs being gathered
    std::unordered_map<uint64_t, size_t> liveIndex, nextIndex;
    std::vector<Event> events;
};

}  // namespace engine
