/*
 * Keeps one record per touching pair of colliders in an index-linked pool and turns its changes
 * into enter, stay and exit hooks. Began, Ended and Overlaps only adjust a pair's count or step
 * stamp; Dispatch, run after them, reads both through Touching and decides what to tell.
 * DeliverTouching and DeliverExit pick the sides that listen, and DeliverSide fills in what a side
 * is told. Forget is the other way out of the pool: it ends a collider's pairs at once, without
 * waiting for Dispatch. Hooks may come back into Forget, so a pair is copied before its hooks are
 * called.
 */
#include "engine/physics2d/ContactTracker2D.h"

#include <box2d/box2d.h>

#include "engine/core/ContactDelivery.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

// The user data is the collider that Physics2DWorld::BuildFixtures made the fixture for; Began and
// Ended skip a contact where it is null. The cast drops const only to reach GetUserData, nothing
// is written.
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

constexpr ContactHookMask HookOf(bool trigger, ContactPhase phase) { return ContactHookOf(false, trigger, phase); }

// Whether a hook of the collider's side would run on some node: its own, or its body's.
bool Listens(const Collider2D& c, ContactHookMask hooks) {
    const Rigidbody2D* body = c.AttachedBody();
    return (SideHooks(*c.GetNode(), body ? body->GetNode() : nullptr) & hooks) != 0;
}

}  // namespace

// ---------------------------------------------------------------- the pool and the lists

uint32_t ContactTracker2D::Find(const Collider2D& a, const Collider2D& b) const {
    // A pair sits in the lists of both its colliders, so either list will do: with 40 pairs on a
    // floor and 2 on a ball, at most 2 are looked at. The order of a and b does not matter, so a
    // pair named the other way round is still found and not made twice.
    const Collider2D& shorter = a.pairCount <= b.pairCount ? a : b;
    const Collider2D& other = &shorter == &a ? b : a;
    for (uint32_t i = shorter.firstPair; i != NONE;) {
        const Pair& p = pairs[i];
        // The same collider can be a in one pair and b in the next, so the link to follow is
        // worked out anew for each pair.
        const int side = SideOf(p, shorter);
        if ((side == 0 ? p.b : p.a) == &other) return i;
        i = p.next[side];
    }
    return NONE;
}

uint32_t ContactTracker2D::Make(Collider2D& a, Collider2D& b, bool trigger) {
    uint32_t index = freeList;
    if (index != NONE) {
        // The slot's next[0] is the rest of the free list; it must be read before the reset below
        // wipes it.
        freeList = pairs[index].next[0];
        pairs[index] = Pair{};
    } else {
        index = static_cast<uint32_t>(pairs.size());
        pairs.emplace_back();
    }
    Pair& p = pairs[index];
    p.a = &a;
    p.b = &b;
    p.trigger = trigger;
    Link(index, 0);
    Link(index, 1);
    ++live;
    return index;
}

void ContactTracker2D::Free(uint32_t index) {
    // Unlink reaches the colliders through p.a and p.b and the neighbours through next and prev,
    // so both sides come out before the slot is cleared and next[0] is reused for the free list.
    Unlink(index, 0);
    Unlink(index, 1);
    Pair& p = pairs[index];
    p.a = p.b = nullptr;
    p.contact = nullptr;
    p.next[0] = freeList;
    freeList = index;
    --live;
}

void ContactTracker2D::Link(uint32_t index, int side) {
    Pair& p = pairs[index];
    Collider2D& c = side == 0 ? *p.a : *p.b;
    p.prev[side] = NONE;
    p.next[side] = c.firstPair;
    if (c.firstPair != NONE) {
        Pair& head = pairs[c.firstPair];
        // The old head may hold this collider on its other side, so the side is asked of the head,
        // not taken from the new pair.
        head.prev[SideOf(head, c)] = index;
    }
    c.firstPair = index;
    ++c.pairCount;
}

void ContactTracker2D::Unlink(uint32_t index, int side) {
    Pair& p = pairs[index];
    Collider2D& c = side == 0 ? *p.a : *p.b;
    if (p.prev[side] != NONE) {
        Pair& before = pairs[p.prev[side]];
        before.next[SideOf(before, c)] = p.next[side];
    } else {
        c.firstPair = p.next[side];
    }
    if (p.next[side] != NONE) {
        Pair& after = pairs[p.next[side]];
        after.prev[SideOf(after, c)] = p.prev[side];
    }
    --c.pairCount;
}

// ---------------------------------------------------------------- what touches

void ContactTracker2D::Began(b2Contact& contact) {
    Collider2D* a = ColliderOf(contact.GetFixtureA());
    Collider2D* b = ColliderOf(contact.GetFixtureB());
    if (!a || !b) return;
    const bool trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    uint32_t index = Find(*a, *b);
    if (index == NONE) index = Make(*a, *b, trigger);
    Pair& p = pairs[index];
    p.trigger = trigger;  // a collider made a trigger since rebuilds its fixtures, so its pairs begin again
    // Counts fixture contacts: a collider cut into three pieces with two of them on the ground has
    // touching 2, and the pair lasts until both have ended.
    ++p.touching;
    if (!p.contact) p.contact = &contact;
}

void ContactTracker2D::Ended(b2Contact& contact) {
    Collider2D* a = ColliderOf(contact.GetFixtureA());
    Collider2D* b = ColliderOf(contact.GetFixtureB());
    if (!a || !b) return;
    const uint32_t index = Find(*a, *b);
    if (index == NONE) return;  // forgotten already: its collider is leaving
    Pair& p = pairs[index];
    // The count is unsigned: going below zero would wrap it to a huge value and the pair would
    // touch forever.
    if (p.touching > 0) --p.touching;
    // The contact may be destroyed after this call, so its pointer must not stay; TouchingContact
    // looks for another if the pair still touches.
    if (p.contact == &contact) p.contact = nullptr;
}

void ContactTracker2D::Overlaps(Collider2D& trigger, Collider2D& other) {
    uint32_t index = Find(trigger, other);
    if (index == NONE) index = Make(trigger, other, true);
    // The stamp expires by itself: a pair seen in step 7 touches until BeginStep makes it 8, and
    // without a new sighting the next Dispatch ends it. Several fixtures reporting the same pair
    // just write the same number.
    pairs[index].seenStep = step;
}

// ---------------------------------------------------------------- delivery

void ContactTracker2D::Dispatch() {
    // No pair is made while hooks run (Box2D steps only in the physics step), so the pool does not move;
    // a hook may free pairs, which the checks below then skip.
    for (uint32_t i = 0; i < pairs.size(); ++i)
        if (pairs[i].a && Touching(pairs[i])) DeliverTouching(i);
    for (uint32_t i = 0; i < pairs.size(); ++i) {
        if (!pairs[i].a || Touching(pairs[i])) continue;
        // Copied and freed before the exit is told, so a hook that forgets one of the colliders no
        // longer finds this pair and cannot send its exit a second time.
        const Pair gone = pairs[i];
        Free(i);
        if (gone.announced) DeliverExit(gone);
    }
}

void ContactTracker2D::DeliverTouching(uint32_t index) {
    Pair& p = pairs[index];
    const Phase phase = p.announced ? Phase::STAY : Phase::ENTER;
    // Set before any hook runs, and even when nobody listens: if a hook takes a collider out of
    // the world, Forget finds the pair announced and its exit still goes out.
    p.announced = true;
    const ContactHookMask hook = HookOf(p.trigger, phase);
    const bool aListens = Listens(*p.a, hook);
    const bool bListens = Listens(*p.b, hook);
    // Kept for the exit, which is told how the pair last touched.
    if (!p.trigger && (aListens || bListens || Listens(*p.a, ContactHook::COLLISION_EXIT_2D) ||
                       Listens(*p.b, ContactHook::COLLISION_EXIT_2D)))
        p.data = DataOf(p);
    if (!aListens && !bListens) return;
    // The first side's hooks may free the slot, which nulls its colliders, so both sides are told
    // from this copy.
    const Pair told = p;
    if (aListens) DeliverSide(*told.a, *told.b, told, false, phase);
    // The first side's hooks may have ended the pair (a collider disabled, its node made inactive).
    const Pair& now = pairs[index];
    if (bListens && now.a == told.a && now.b == told.b) DeliverSide(*told.b, *told.a, told, true, phase);
}

void ContactTracker2D::DeliverExit(const Pair& p) const {
    const ContactHookMask hook = HookOf(p.trigger, Phase::EXIT);
    const Ref<Collider2D> b(p.b);
    if (Listens(*p.a, hook)) DeliverSide(*p.a, *p.b, p, false, Phase::EXIT);
    // Destruction waits for the end of the frame, so both colliders are still there.
    if (b && Listens(*p.b, hook)) DeliverSide(*p.b, *p.a, p, true, Phase::EXIT);
}

void ContactTracker2D::Forget(Collider2D& collider) {
    const size_t first = ending.size();
    for (uint32_t i = collider.firstPair; i != NONE;) {
        // Read before Free, which overwrites next[0] with the free list; walking on from there
        // would leave the collider's list.
        const uint32_t next = pairs[i].next[SideOf(pairs[i], collider)];
        if (pairs[i].announced) ending.push_back(pairs[i]);
        Free(i);
        i = next;
    }
    // Exits run hooks, which may forget further colliders and stack their own exits above these.
    for (size_t k = first; k < ending.size(); ++k) {
        // A nested Forget may grow the vector and move its elements, so a reference into it would
        // not survive the hooks.
        const Pair gone = ending[k];
        DeliverExit(gone);
    }
    // Example: three exits are stacked and the first one's hook forgets a collider with two. The
    // inner call starts at 3, delivers 3 and 4 and cuts back to 3, and the outer call goes on with
    // its second.
    ending.resize(first);
}

b2Contact* ContactTracker2D::TouchingContact(const Pair& p) const {
    if (p.contact) return p.contact;
    // Its first fixture contact ended while another still touches: find that one.
    if (p.a->fixtures.empty()) return nullptr;
    // The list covers the whole body, other colliders' fixtures included, so both ends are
    // compared, in either order.
    for (b2ContactEdge* e = p.a->fixtures.front()->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        const Collider2D* ca = ColliderOf(c->GetFixtureA());
        const Collider2D* cb = ColliderOf(c->GetFixtureB());
        if ((ca == p.a && cb == p.b) || (ca == p.b && cb == p.a)) return c;
    }
    return nullptr;
}

ContactTracker2D::ContactData ContactTracker2D::DataOf(Pair& p) const {
    // A static collider's own body has no component and never moves.
    const auto StepStartVelocity = [](const b2Body& body) {
        const auto* rb = reinterpret_cast<const Rigidbody2D*>(const_cast<b2Body&>(body).GetUserData().pointer);
        return rb ? rb->StepStartVelocity() : glm::vec2(0);
    };
    ContactData d;
    b2Contact* c = TouchingContact(p);
    // With no touching contact to read, the data of the last time stands.
    if (!c) return p.data;
    p.contact = c;
    b2WorldManifold manifold;
    c->GetWorldManifold(&manifold);
    // Box2D's normal points from its fixture A to its fixture B.
    const bool swapped = ColliderOf(c->GetFixtureA()) != p.a;
    d.normal = swapped ? -ToGlm(manifold.normal) : ToGlm(manifold.normal);
    d.pointCount = c->GetManifold()->pointCount;
    for (int i = 0; i < d.pointCount && i < 2; ++i) d.points[i] = ToGlm(manifold.points[i]);
    const glm::vec2 va = StepStartVelocity(*c->GetFixtureA()->GetBody());
    const glm::vec2 vb = StepStartVelocity(*c->GetFixtureB()->GetBody());
    // Either way this is b's velocity minus a's. Swapped, va belongs to the pair's b: with va (3,
    // 0) and vb at rest the result is (3, 0).
    d.relativeVelocity = swapped ? va - vb : vb - va;
    return d;
}

void ContactTracker2D::DeliverSide(Collider2D& self, Collider2D& other, const Pair& p, bool flipped,
                                   Phase phase) const {
    if (!SideMayHear(self, other, phase)) return;
    Collision2D collision;
    // Trigger hooks are given just the other collider, so the collision stays empty for them.
    if (!p.trigger) {
        collision.collider = &other;
        collision.rigidbody = other.AttachedBody();
        collision.node = other.GetNode();
        collision.ownCollider = &self;
        collision.ownRigidbody = self.AttachedBody();
        // Each side sees the normal pointing from itself toward the other: a stored (0, 1) reaches
        // b's hooks as (0, -1). The relative velocity turns the same way.
        collision.normal = flipped ? -p.data.normal : p.data.normal;
        collision.pointCount = p.data.pointCount;
        collision.points[0] = p.data.points[0];
        collision.points[1] = p.data.points[1];
        collision.relativeVelocity = flipped ? -p.data.relativeVelocity : p.data.relativeVelocity;
    }
    Rigidbody2D* body = self.AttachedBody();
    CallSideHooks(*self.GetNode(), body ? body->GetNode() : nullptr, HookOf(p.trigger, phase), other,
                  [&](Component& c, Collider2D& o) {
                      if (p.trigger) {
                          if (phase == Phase::ENTER) c.OnTriggerEnter2D(o);
                          else if (phase == Phase::STAY) c.OnTriggerStay2D(o);
                          else c.OnTriggerExit2D(o);
                      } else {
                          if (phase == Phase::ENTER) c.OnCollisionEnter2D(collision);
                          else if (phase == Phase::STAY) c.OnCollisionStay2D(collision);
                          else c.OnCollisionExit2D(collision);
                      }
                  });
}

}  // namespace engine
