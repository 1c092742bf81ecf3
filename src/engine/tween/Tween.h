#pragma once
// Starting and steering tweens. A factory starts the tween at once in the node's world and hands back a
// handle whose setters shape it before its first update:
//
//   Tween::Move(coin, target, 0.3f).SetEase(Ease::OUT_QUAD).SetDelay(0.1f).OnComplete([] { ... });
//
// The tween reads its starting value from the node when its delay is over and ends exactly on the
// target. A handle is a weak reference: copying it is free, and it reads as inactive once the tween has
// finished, been cancelled or lost its world.
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tweens.h"

namespace engine {

class Tween {
public:
    Tween() = default;  // refers to no tween

    // Durations and delays in seconds (game time unless SetUnscaledTime). A null node starts nothing.
    static Tween Move(Node* node, const glm::vec3& worldTarget, float duration);
    static Tween LocalMove(Node* node, const glm::vec3& localTarget, float duration);
    static Tween Scale(Node* node, const glm::vec3& localScaleTarget, float duration);
    // World rotation along the shortest arc.
    static Tween Rotate(Node* node, const glm::quat& worldTarget, float duration);
    // World Euler angles in degrees, each turned on its own: 0 to 360 about y is one full turn.
    static Tween Rotate(Node* node, const glm::vec3& eulerDegreesTarget, float duration);
    // Calls setter with a value going from `from` to `to`. With an owner, the tween dies with it and
    // Tweens::Cancel(owner) stops it; an owner outside any world (or none) starts nothing.
    static Tween Value(Node* owner, float from, float to, float duration, std::function<void(float)> setter);

    Tween& SetEase(Ease ease);           // LINEAR unless set
    Tween& SetDelay(float seconds);      // before the first play; no effect once it has started
    Tween& SetLoops(int plays, LoopMode mode = LoopMode::RESTART);  // plays in all, -1 for ever; 1 unless set
    Tween& SetUnscaledTime(bool unscaled = true);  // real time: runs on while the game is paused
    Tween& OnComplete(std::function<void()> callback);  // after the final value is set

    bool IsActive() const;  // waiting for its delay or running
    float Progress() const; // 0 to 1 through the current play (linear in time); 0 when not active
    void Cancel(bool complete = false);  // as Tweens::Cancel, for this tween alone

private:
    Tween(Tweens* system, uint64_t id) : system(system), id(id) {}
    static Tween Start(Node* node, Tweens::Kind kind, const glm::vec4& target, float duration);
    Tweens::Record* Record() const;

    Ref<Tweens> system;
    uint64_t id = 0;
};

}  // namespace engine
