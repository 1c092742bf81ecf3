/*
 * Coroutines that wait for game time to pass and then call back, one of them moving a node in the
 * meantime.
 */
#include "shell/frametasks/DelayRun.h"

#include "engine/core/World.h"

namespace Tarvex::Utils {

engine::Task DelayRun(float timer, std::function<void()> callback) {
    co_await engine::Seconds(timer);
    if (callback) callback();
}

engine::Task StartShaking(engine::Node* target, float shakingTime, float shakingRange,
                          std::function<void()> callbackDone) {
    // The node can be destroyed between frames, so the task keeps a Ref and resolves it again
    // after each wait.
    engine::Ref<engine::Node> node(target);
    if (!node) co_return;
    engine::World* world = target->GetWorld();
    if (!world) co_return;
    // Offsets are added to this fixed point and not to the current position, so the shake cannot
    // drift.
    const glm::vec3 start = target->LocalPosition();
    float elapsed = 0;
    while (elapsed < shakingTime) {
        engine::Node* n = node.Get();
        if (!n) co_return;
        elapsed += world->GetTime().deltaTime;
        engine::Random& random = world->GetRandom();
        const float dx = random.Range(-shakingRange, shakingRange);
        const float dy = random.Range(-shakingRange, shakingRange);
        n->SetLocalPosition({start.x + dx, start.y + dy, start.z});
        co_await engine::NextFrame();
    }
    if (engine::Node* n = node.Get()) n->SetLocalPosition(start);
    else co_return;
    if (callbackDone) callbackDone();
}

}  // namespace Tarvex::Utils
