/*
 * Advances a world's listed animators once a frame, then drops entries that are gone or inactive,
 * clearing the mark on those still alive.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

AnimatorSystem& AnimatorSystem::For(World& world) {
    if (auto* existing = world.GetSystem<AnimatorSystem>()) return *existing;
    return *world.AddSystem(std::make_unique<AnimatorSystem>());
}

void AnimatorSystem::Add(Animator& animator) {
    animator.listed = true;
    animators.emplace_back(&animator);
}

void AnimatorSystem::OnUpdate(World& world) {
    const engine::Time& time = world.GetTime();
    // The count is taken before the pass so animators added during Advance wait a frame; indexing
    // also survives the vector growing, which an iterator would not.
    const size_t count = animators.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators[i].Get();
        if (a && a->IsActiveAndEnabled()) a->Advance(a->unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    }
    std::erase_if(animators, [](const Ref<Animator>& entry) {
        Animator* a = entry.Get();
        if (a && a->IsActiveAndEnabled()) return false;
        if (a) a->listed = false;
        return true;
    });
}

}  // namespace engine
