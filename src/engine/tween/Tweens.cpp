/*
 * Steps a world's tweens each update and ends them. Records live in two lists: records, which
 * OnUpdate walks, and incoming, which takes tweens started while the system is busy, so that user
 * callbacks cannot move the records being walked. Work that may run callbacks is bracketed by
 * Enter and Leave, and the outermost Leave drops finished records and merges the waiting ones.
 * Each step advances the clock, captures the start after the delay, then sets an eased value or
 * goes to Finish.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

// Frame times are floats summed into a double clock: an end this close counts as reached, so a 0.3 s
// tween ends on the third frame of 0.1 s and not on the fourth.
constexpr double TIME_EPSILON = 1e-6;

// Tween vectors hold x, y, z, w, but the glm::quat constructor takes w first.
glm::quat AsQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
glm::vec4 AsVec(const glm::quat& q) { return glm::vec4(q.x, q.y, q.z, q.w); }

}  // namespace

Tweens& Tweens::For(World& world) {
    if (auto* existing = world.GetSystem<Tweens>()) return *existing;
    return *world.AddSystem(std::make_unique<Tweens>());
}

void Tweens::Cancel(Node* node, bool complete) {
    if (!node) return;
    World* world = node->GetWorld();
    Tweens* self = world ? world->GetSystem<Tweens>() : nullptr;
    if (!self) return;
    const Ref<Node> key(node);
    self->Enter();
    // Tweens that completion callbacks start meanwhile are new work for the node and are kept.
    const size_t settled = self->records.size();
    const size_t waiting = self->incoming.size();
    // Walked by index up to the sizes taken above, because a callback may add to incoming and
    // invalidate iterators or references.
    for (size_t i = 0; i < settled; ++i)
        if (!self->records[i].done && self->records[i].node == key) self->Finish(self->records[i], complete);
    for (size_t i = 0; i < waiting; ++i)
        if (!self->incoming[i].done && self->incoming[i].node == key) self->Finish(self->incoming[i], complete);
    self->Leave();
}

// Counts tweens still in their delay and those waiting in incoming too.
size_t Tweens::ActiveCount() const {
    auto live = [](const Record& r) { return !r.done; };
    return std::count_if(records.begin(), records.end(), live) + std::count_if(incoming.begin(), incoming.end(), live);
}

// Ids only grow, and nothing is added to records while busy. Each list is therefore sorted by id,
// and every id in incoming is higher than those in records, which Find's binary search relies on.
uint64_t Tweens::Add(Record record) {
    record.id = nextId++;
    std::vector<Record>& list = busy > 0 ? incoming : records;
    list.push_back(std::move(record));
    return list.back().id;
}

Tweens::Record* Tweens::Find(uint64_t id) {
    for (std::vector<Record>* list : {&records, &incoming}) {
        auto it = std::lower_bound(list->begin(), list->end(), id, [](const Record& r, uint64_t v) { return r.id < v; });
        if (it != list->end() && it->id == id) return &*it;
    }
    return nullptr;
}

void Tweens::Leave() {
    // Only the outermost Leave tidies up. When a callback inside OnUpdate cancels a tween, busy
    // goes from 2 to 1 here and the lists stay as they are for the loop still running.
    if (--busy > 0) return;
    std::erase_if(records, [](const Record& r) { return r.done; });
    for (Record& r : incoming)
        if (!r.done) records.push_back(std::move(r));
    incoming.clear();
}

void Tweens::OnUpdate(World& world) {
    const engine::Time& time = world.GetTime();
    Enter();
    // A tween started by a callback during this loop lands in incoming and gets its first step on
    // the next update.
    for (size_t i = 0; i < records.size(); ++i)
        Step(records[i], records[i].unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    Leave();
}

void Tweens::Capture(Record& r) {
    r.started = true;
    Node* n = r.node.Get();
    if (!n) return;
    switch (r.kind) {
        case Kind::MOVE: r.from = glm::vec4(n->Position(), 0); break;
        case Kind::LOCAL_MOVE: r.from = glm::vec4(n->LocalPosition(), 0); break;
        case Kind::SCALE: r.from = glm::vec4(n->LocalScale(), 0); break;
        case Kind::ROTATE: r.from = AsVec(n->Rotation()); break;
        case Kind::ROTATE_EULER: r.from = glm::vec4(n->EulerAngles(), 0); break;
        case Kind::VALUE: break;  // given when it was started
    }
}

void Tweens::Set(Record& r, const glm::vec4& value) {
    if (r.kind == Kind::VALUE) {
        if (r.setter) r.setter(value.x);
        return;
    }
    Node* n = r.node.Get();
    if (!n) return;
    switch (r.kind) {
        case Kind::MOVE: n->SetPosition(glm::vec3(value)); break;
        case Kind::LOCAL_MOVE: n->SetLocalPosition(glm::vec3(value)); break;
        case Kind::SCALE: n->SetLocalScale(glm::vec3(value)); break;
        // Keeps the rotation at unit length after interpolation.
        case Kind::ROTATE: n->SetRotation(glm::normalize(AsQuat(value))); break;
        case Kind::ROTATE_EULER: n->SetEulerAngles(glm::vec3(value)); break;
        case Kind::VALUE: break;
    }
}

// Tells whether the last play ends at the starting value. Two YOYO plays have last index 1, which
// is odd, so they end at from; three end at to.
bool Tweens::EndsBackwards(const Record& r) const {
    if (r.loopMode != LoopMode::YOYO) return false;
    long play = r.loops - 1;
    if (r.loops < 0) {
        // A tween without end completes at the end of the play it is in.
        const double played = std::max(0.0, r.clock - r.delay);
        play = r.duration > 0 ? static_cast<long>(std::floor((played + TIME_EPSILON) / r.duration)) : 0;
    }
    return play % 2 == 1;
}

void Tweens::Finish(Record& r, bool complete) {
    // Set before any user code runs, so a callback that cancels the same tween finds it inactive
    // and cannot finish it twice.
    r.done = true;
    // A tween whose node is gone does not complete: neither the final value nor the callback is
    // delivered.
    if (!complete || (r.ownedByNode && !r.node)) return;
    // Completing a tween still in its delay needs the start value as well, since a YOYO may end
    // there.
    if (!r.started) Capture(r);
    const glm::vec4 end = EndsBackwards(r) ? r.from : r.to;
    // The user's functions run from copies: one that starts a tween may move a record still waiting in
    // `incoming`, this one included, and a setter may be cancelling its own tween from inside itself.
    std::function<void()> callback = std::move(r.onComplete);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    r.onComplete = nullptr;
    if (r.kind != Kind::VALUE) Set(r, end);
    else if (std::function<void(float)> setter = r.setter) setter(end.x);
    if (callback) callback();
}

void Tweens::Step(Record& r, float seconds) {
    if (r.done) return;
    if (r.ownedByNode && !r.node) {
        r.done = true;
        return;
    }
    r.clock += seconds;
    if (r.clock + TIME_EPSILON < r.delay) return;
    if (!r.started) Capture(r);
    // Time past the delay counts toward the first play: delay 0.1 and a first frame of 0.25 give
    // 0.15. The lower bound covers a clock that passed the delay check only through the epsilon.
    const double played = std::max(0.0, r.clock - r.delay);
    const double d = r.duration;
    // A duration of zero or less ends here even when looping for ever, which also keeps the
    // divisions below from dividing by zero.
    if (d <= 0 || (r.loops > 0 && played + TIME_EPSILON >= d * r.loops)) {
        Finish(r, true);
        return;
    }
    // Number of whole plays behind us. With d = 0.5 and played = 0.7, turns is 1 and share 0.4;
    // under YOYO that play runs backwards and eases 0.6.
    const double turns = std::floor((played + TIME_EPSILON) / d);
    // The epsilon can round turns up just before a play ends, making the share slightly negative,
    // hence the clamp.
    const float share = static_cast<float>(std::clamp((played - turns * d) / d, 0.0, 1.0));
    const bool backwards = r.loopMode == LoopMode::YOYO && std::fmod(turns, 2.0) == 1.0;
    const float eased = EaseValue(r.ease, backwards ? 1 - share : share);
    // Quaternions need slerp for an even turn; the other kinds are mixed per component, which lets
    // Euler angles cover full turns.
    if (r.kind == Kind::ROTATE) Set(r, AsVec(glm::slerp(AsQuat(r.from), AsQuat(r.to), eased)));
    else Set(r, r.from + (r.to - r.from) * eased);
}

}  // namespace engine
