#pragma once
// Advances every enabled Animator of a world once a frame, after the frame's OnUpdate hooks, in the
// order the animators were enabled. Made for a world the first time one of its animators is enabled.
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Animator;

class AnimatorSystem final : public WorldSystem {
public:
    static AnimatorSystem& For(World& world);

    void OnUpdate(World& world) override;

private:
    friend class Animator;
    void Add(Animator& animator);

    // Animators enabled during an update wait for the next one; disabled ones leave after the pass.
    std::vector<Ref<Animator>> animators;
};

}  // namespace engine
