/*
 * Binds both win components to level data and gives DuckWin its own TriggerWin, so the component
 * placed decides what plays.
 */
#include "games/stencil/WinSequence.h"

#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"

namespace StencilGame {

void WinSequence::Describe(engine::TypeBuilder& t) { BaseGame::BaseGameItem::Describe(t); }

void DuckWin::TriggerWin() {
    // With no animator set, nothing is played.
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger("win");
}

void DuckWin::Describe(engine::TypeBuilder& t) {
    WinSequence::Describe(t);
    t.Field<&DuckWin::animator>("animator");
}

}  // namespace StencilGame

ENGINE_REGISTER_COMPONENT(StencilGame::WinSequence, "StencilGame.WinSequence")
ENGINE_REGISTER_COMPONENT(StencilGame::DuckWin, "StencilGame.DuckWin")
