#include "engine/physics2d/ContactTracker2D.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {
// Object slots are unique among live objects, and a dying collider's pairs are forgotten before its
// slot can be reused, so two slots name a pair.
uint64_t PairKey(const Ref<Collider2D>& a, const Ref<Collider2D>& b) {
    const Collider2D* ca = a.Get();
    const Collider2D* cb = b.Get();
    uint64_t x = ca ? ca->Slot() : 0, y = cb ? cb->Slot() : 0;
    if (x > y) std::swap(x, y);
    return x << 32 | y;
}
}  // namespace

void ContactTracker2D::BeginStep() {
    next.clear();
    nextIndex.clear();
}

void ContactTracker2D::Add(const ContactPair2D& pair) {
    const uint64_t key = PairKey(pair.a, pair.b);
    if (!nextIndex.emplace(key, next.size()).second) return;
    next.push_back(pair);
    next.back().key = key;
}

void ContactTracker2D::Reindex(std::vector<ContactPair2D>& pairs, std::unordered_map<uint64_t, size_t>& index) {
    index.clear();
    for (size_t i = 0; i < pairs.size(); ++i) index.emplace(pairs[i].key, i);
}

void ContactTracker2D::Dispatch() {
    events.clear();
    for (ContactPair2D& p : next) {
        const auto before = liveIndex.find(p.key);
        p.announced = before != liveIndex.end() && live[before->second].announced;
        events.push_back({p, p.announced ? Phase::STAY : Phase::ENTER});
    }
    for (const ContactPair2D& p : live)
        if (p.announced && !nextIndex.contains(p.key)) events.push_back({p, Phase::EXIT});
    live.swap(next);
    liveIndex.swap(nextIndex);
    next.clear();
    nextIndex.clear();
    // A hook may disable a collider: Forget then delivers its exits and drops its pairs from the live
    // list, and their queued enter and stay below are skipped.
    for (const Event& e : events) {
        if (e.phase != Phase::EXIT) {
            const auto it = liveIndex.find(e.pair.key);
            if (it == liveIndex.end()) continue;
            live[it->second].announced = true;
        }
        Deliver(e.pair, e.phase);
    }
}

void ContactTracker2D::Forget(const Collider2D& collider) {
    std::vector<ContactPair2D> ending;
    std::erase_if(live, [&](const ContactPair2D& p) {
        if (p.a.Get() != &collider && p.b.Get() != &collider) return false;
        ending.push_back(p);
        return true;
    });
    if (ending.empty()) return;
    Reindex(live, liveIndex);
    for (const ContactPair2D& p : ending)
        if (p.announced) Deliver(p, Phase::EXIT);
}

void ContactTracker2D::Deliver(const ContactPair2D& pair, Phase phase) const {
    Collider2D* a = pair.a.Get();
    Collider2D* b = pair.b.Get();
    if (!a || !b) return;
    DeliverSide(*a, *b, pair, false, phase);
    // The first side's hooks may have destroyed or disabled either collider.
    a = pair.a.Get();
    b = pair.b.Get();
    if (!a || !b) return;
    DeliverSide(*b, *a, pair, true, phase);
}

void ContactTracker2D::DeliverSide(Collider2D& self, Collider2D& other, const ContactPair2D& pair, bool flipped,
                                   Phase phase) const {
    if (phase != Phase::EXIT && (!self.IsActiveAndEnabled() || !other.IsActiveAndEnabled())) return;
    // A side on its way out (its node destroyed, its scene unloading) hears of nothing more.
    const Node* own = self.GetNode();
    if (own->IsDestroyRequested() || !own->GetScene() || own->GetScene()->IsUnloading()) return;
    Node* nodes[2] = {self.GetNode(), nullptr};
    if (Rigidbody2D* body = self.AttachedBody(); body && body->GetNode() != nodes[0]) nodes[1] = body->GetNode();

    Collision2D collision;
    if (!pair.trigger) {
        collision.collider = &other;
        collision.rigidbody = other.AttachedBody();
        collision.node = other.GetNode();
        collision.ownCollider = &self;
        collision.ownRigidbody = self.AttachedBody();
        collision.normal = flipped ? -pair.normal : pair.normal;
        collision.pointCount = pair.pointCount;
        collision.points[0] = pair.points[0];
        collision.points[1] = pair.points[1];
        collision.relativeVelocity = flipped ? -pair.relativeVelocity : pair.relativeVelocity;
    }
    const Ref<Collider2D> otherRef(&other);
    for (Node* node : nodes) {
        if (!node) continue;
        const Ref<Node> nodeRef(node);
        for (size_t i = 0; nodeRef && i < node->ComponentCount(); ++i) {
            Component* c = node->ComponentAt(i);
            if (!c->IsActiveAndEnabled()) continue;
            Collider2D* o = otherRef.Get();
            if (!o) return;
            if (pair.trigger) {
                if (phase == Phase::ENTER) c->OnTriggerEnter2D(*o);
                else if (phase == Phase::STAY) c->OnTriggerStay2D(*o);
                else c->OnTriggerExit2D(*o);
            } else {
                if (phase == Phase::ENTER) c->OnCollisionEnter2D(collision);
                else if (phase == Phase::STAY) c->OnCollisionStay2D(collision);
                else c->OnCollisionExit2D(collision);
            }
        }
    }
}

}  // namespace engine
