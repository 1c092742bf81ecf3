#include "engine/physics3d/ContactTracker3D.h"

#include <algorithm>

#include "engine/core/ContactDelivery.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Rigidbody3D.h"

namespace engine {

namespace {
// A pair is named by the join numbers of its sides, the earlier first: unique among colliders in the
// world (a collider's pairs are forgotten before it leaves), and it makes the earlier one side a.
uint64_t PairKey(uint32_t a, uint32_t b) { return uint64_t(a) << 32 | b; }
uint64_t Swapped(uint64_t key) { return key << 32 | key >> 32; }
bool ByKey(const ContactPair3D& p, const ContactPair3D& q) { return p.key < q.key; }
}  // namespace

void ContactTracker3D::BeginStep() { next.clear(); }

void ContactTracker3D::Add(const ContactPair3D& pair) {
    next.push_back(pair);
    ContactPair3D& p = next.back();
    const uint32_t a = p.a.Get()->sequence, b = p.b.Get()->sequence;
    if (a > b) {
        std::swap(p.a, p.b);
        p.normal = -p.normal;
        p.relativeVelocity = -p.relativeVelocity;
    }
    p.key = PairKey(std::min(a, b), std::max(a, b));
}

size_t ContactTracker3D::PairCount() const {
    return static_cast<size_t>(std::count_if(live.begin(), live.end(), [](const ContactPair3D& p) { return !p.gone; }));
}

ContactPair3D* ContactTracker3D::FindLive(uint64_t key) {
    const auto it = std::lower_bound(live.begin(), live.end(), key,
                                     [](const ContactPair3D& p, uint64_t k) { return p.key < k; });
    return it != live.end() && it->key == key ? &*it : nullptr;
}

void ContactTracker3D::Dispatch() {
    // Stable order among equal keys is not needed: std::sort works in place, where a stable sort would
    // take a buffer every step. Duplicates (one pair from several manifolds) keep one entry.
    std::sort(next.begin(), next.end(), ByKey);
    next.erase(std::unique(next.begin(), next.end(), [](const ContactPair3D& p, const ContactPair3D& q) { return p.key == q.key; }),
               next.end());

    // Two walks over both sorted lists: enters and stays in key order, then the exits.
    events.clear();
    auto old = live.begin();
    for (ContactPair3D& p : next) {
        while (old != live.end() && old->key < p.key) ++old;
        p.announced = old != live.end() && old->key == p.key && old->announced && !old->gone;
        events.push_back({p, p.announced ? Phase::STAY : Phase::ENTER});
    }
    auto now = next.begin();
    for (const ContactPair3D& p : live) {
        if (!p.announced || p.gone) continue;
        while (now != next.end() && now->key < p.key) ++now;
        if (now == next.end() || now->key != p.key) events.push_back({p, Phase::EXIT});
    }

    live.swap(next);
    next.clear();
    byHighSlot.clear();
    for (const ContactPair3D& p : live) byHighSlot.push_back(Swapped(p.key));
    std::sort(byHighSlot.begin(), byHighSlot.end());

    // A hook may disable a collider: Forget then delivers its exits and marks its pairs gone, and their
    // queued enter and stay below are skipped.
    for (const Event& e : events) {
        if (e.phase != Phase::EXIT) {
            ContactPair3D* now = FindLive(e.pair.key);
            if (!now || now->gone) continue;
            now->announced = true;
        }
        Deliver(e.pair, e.phase);
    }
}

void ContactTracker3D::Forget(const Collider3D& collider) {
    if (live.empty()) return;
    const uint64_t id = collider.sequence;
    // Its pairs as the earlier side are one run of live, as the later one a run of byHighSlot.
    std::vector<uint64_t> ending;
    for (auto it = std::lower_bound(live.begin(), live.end(), id << 32,
                                    [](const ContactPair3D& p, uint64_t k) { return p.key < k; });
         it != live.end() && it->key >> 32 == id; ++it)
        ending.push_back(it->key);
    for (auto it = std::lower_bound(byHighSlot.begin(), byHighSlot.end(), id << 32);
         it != byHighSlot.end() && *it >> 32 == id; ++it)
        ending.push_back(Swapped(*it));
    for (uint64_t key : ending) {
        ContactPair3D* p = FindLive(key);
        if (!p || p->gone) continue;
        p->gone = true;
        // A copy: the hooks may forget more pairs, which only marks entries, never moves them.
        const ContactPair3D pair = *p;
        if (pair.announced) Deliver(pair, Phase::EXIT);
    }
}

void ContactTracker3D::Deliver(const ContactPair3D& pair, Phase phase) const {
    Collider3D* a = pair.a.Get();
    Collider3D* b = pair.b.Get();
    if (!a || !b) return;
    DeliverSide(*a, *b, pair, false, phase);
    // The first side's hooks may have destroyed or disabled either collider.
    a = pair.a.Get();
    b = pair.b.Get();
    if (!a || !b) return;
    DeliverSide(*b, *a, pair, true, phase);
}

void ContactTracker3D::DeliverSide(Collider3D& self, Collider3D& other, const ContactPair3D& pair, bool flipped,
                                   Phase phase) const {
    if (!SideMayHear(self, other, phase) || !self.GetNode()->ActiveInHierarchy()) return;
    Collision3D collision;
    if (!pair.trigger) {
        collision.collider = &other;
        collision.rigidbody = other.AttachedBody();
        collision.node = other.GetNode();
        collision.ownCollider = &self;
        collision.ownRigidbody = self.AttachedBody();
        collision.normal = flipped ? -pair.normal : pair.normal;
        collision.pointCount = pair.pointCount;
        std::copy(std::begin(pair.points), std::end(pair.points), collision.points);
        collision.relativeVelocity = flipped ? -pair.relativeVelocity : pair.relativeVelocity;
        collision.impulse = pair.impulse;
    }
    Rigidbody3D* body = self.AttachedBody();
    CallSideHooks(*self.GetNode(), body ? body->GetNode() : nullptr, ContactHookOf(true, pair.trigger, phase), other,
                  [&](Component& c, Collider3D& o) {
                      if (pair.trigger) {
                          if (phase == Phase::ENTER) c.OnTriggerEnter3D(o);
                          else if (phase == Phase::STAY) c.OnTriggerStay3D(o);
                          else c.OnTriggerExit3D(o);
                      } else {
                          if (phase == Phase::ENTER) c.OnCollisionEnter3D(collision);
                          else if (phase == Phase::STAY) c.OnCollisionStay3D(collision);
                          else c.OnCollisionExit3D(collision);
                      }
                  });
}

}  // namespace engine
