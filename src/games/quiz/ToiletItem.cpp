/*
 * Forwards two operations, registered by name for the flush animation to call, to the quiz game,
 * which ignores them until an answer is given. Without a game they do nothing.
 */
#include "games/quiz/ToiletItem.h"

#include "engine/data/TypeRegistry.h"

namespace QuizGame {

void ToiletItem::StartMoveCamera() {
    if (Game* g = game.Get()) g->OnMiddleAnimation();
}

void ToiletItem::OnAnimationDone() {
    if (Game* g = game.Get()) g->OnAnimationDone();
}

void ToiletItem::Describe(engine::TypeBuilder& t) {
    BaseGame::BaseGameItem::Describe(t);
    t.Operation<&ToiletItem::StartMoveCamera>("StartMoveCamera").Operation<&ToiletItem::OnAnimationDone>("OnAnimationDone");
}

}  // namespace QuizGame

ENGINE_REGISTER_COMPONENT(QuizGame::ToiletItem, "QuizGame.ToiletItem")
