#pragma once
// Something that plays when the surface is clean. The base plays nothing; DuckWin fires "win" on its
// animator.
#include "engine/core/Object.h"
#include "games/stencil/Game.h"

namespace engine {
class Animator;
}

namespace StencilGame {

class WinSequence : public GameItem {
public:
    virtual void TriggerWin() {}

    static void Describe(engine::TypeBuilder& t);
};

class DuckWin : public WinSequence {
public:
    engine::Ref<engine::Animator> animator;

    void TriggerWin() override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace StencilGame
