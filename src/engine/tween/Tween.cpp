/*
 * Builds tween records for the world's Tweens system and gives out handles to steer them. A handle
 * keeps a weak reference to the system and a record id, and looks the record up on each use,
 * because records move between lists and are erased. Setters on a handle whose tween has ended do
 * nothing and still return the handle, so chains need no checks.
 */
#include "engine/tween/Tween.h"

#include <cmath>

namespace engine {

// The starting value is left unset here; Tweens::Capture reads it from the node once the delay is
// over.
Tween Tween::Start(Node* node, Tweens::Kind kind, const glm::vec4& target, float duration) {
    if (!node) return {};
    World* world = node->GetWorld();
    if (!world) return {};
    Tweens& system = Tweens::For(*world);
    Tweens::Record r;
    r.kind = kind;
    r.node = node;
    r.ownedByNode = true;
    r.to = target;
    r.duration = duration;
    return Tween(&system, system.Add(std::move(r)));
}

Tween Tween::Move(Node* node, const glm::vec3& worldTarget, float duration) {
    return Start(node, Tweens::Kind::MOVE, glm::vec4(worldTarget, 0), duration);
}

Tween Tween::LocalMove(Node* node, const glm::vec3& localTarget, float duration) {
    return Start(node, Tweens::Kind::LOCAL_MOVE, glm::vec4(localTarget, 0), duration);
}

Tween Tween::Scale(Node* node, const glm::vec3& localScaleTarget, float duration) {
    return Start(node, Tweens::Kind::SCALE, glm::vec4(localScaleTarget, 0), duration);
}

Tween Tween::Rotate(Node* node, const glm::quat& worldTarget, float duration) {
    // Normalized because interpolation expects a unit quaternion. It is stored as x, y, z, w, the
    // order AsQuat in Tweens.cpp reads back.
    const glm::quat q = glm::normalize(worldTarget);
    return Start(node, Tweens::Kind::ROTATE, glm::vec4(q.x, q.y, q.z, q.w), duration);
}

Tween Tween::Rotate(Node* node, const glm::vec3& eulerDegreesTarget, float duration) {
    return Start(node, Tweens::Kind::ROTATE_EULER, glm::vec4(eulerDegreesTarget, 0), duration);
}

Tween Tween::Value(Node* owner, float from, float to, float duration, std::function<void(float)> setter) {
    World* world = owner ? owner->GetWorld() : nullptr;
    if (!world || !setter) return {};
    Tweens& system = Tweens::For(*world);
    Tweens::Record r;
    r.kind = Tweens::Kind::VALUE;
    r.node = owner;
    r.ownedByNode = owner != nullptr;
    // Both ends are known now and travel in the x component; Capture leaves them alone for this
    // kind.
    r.from = glm::vec4(from, 0, 0, 0);
    r.to = glm::vec4(to, 0, 0, 0);
    r.duration = duration;
    r.setter = std::move(setter);
    return Tween(&system, system.Add(std::move(r)));
}

// A finished record can stay in its list until the outermost Tweens::Leave, so done counts as
// gone. The pointer must not be kept, since adding a tween may move the record.
Tweens::Record* Tween::Record() const {
    Tweens* s = system.Get();
    Tweens::Record* r = s ? s->Find(id) : nullptr;
    return r && !r->done ? r : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* r = Record()) r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Play time is clock minus delay, so a change after the start would make a running tween jump.
    if (auto* r = Record(); r && !r->started) r->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int plays, LoopMode mode) {
    if (auto* r = Record()) {
        // Zero plays become one, and any negative number becomes -1, for ever.
        r->loops = plays < 0 ? -1 : std::max(plays, 1);
        r->loopMode = mode;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (auto* r = Record()) r->unscaledTime = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* r = Record()) r->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const { return Record() != nullptr; }

float Tween::Progress() const {
    const Tweens::Record* r = Record();
    if (!r || !r->started || r->duration <= 0) return 0;
    // Time within the current play: clock 1.25, delay 0.5 and duration 0.5 give 0.75 played, 0.25
    // into the second play, so 0.5. A backward YOYO play also counts up from 0 to 1.
    const double played = std::max(0.0, r->clock - r->delay);
    return static_cast<float>(std::fmod(played, static_cast<double>(r->duration)) / r->duration);
}

void Tween::Cancel(bool complete) {
    Tweens* s = system.Get();
    Tweens::Record* r = Record();
    if (!r) return;
    // Marks the system busy, so tweens started by the completion callback go to the waiting list
    // and the record being finished stays where it is.
    s->Enter();
    s->Finish(*r, complete);
    s->Leave();
}

}  // namespace engine
