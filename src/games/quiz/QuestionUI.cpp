/*
 * Turns the first tap on either button into one call of the matching callback, after hiding the
 * question and playing a sound.
 */
#include "games/quiz/QuestionUI.h"

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "framework/game/GameSounds.h"

namespace QuizGame {

void QuestionUI::Show(bool visible) { GetNode()->SetActive(visible); }

void QuestionUI::Answer(const std::function<void()>& callback) {
    if (onClick) return;
    // Set before the callback runs, so a tap arriving meanwhile is refused. No method here clears
    // it again.
    onClick = true;
    if (engine::Node* title = objTitle.Get()) title->SetActive(false);
    BaseGame::PlaySound(ExSoundIDs::UI_ACCEPT);
    if (callback) callback();
}

void QuestionUI::Describe(engine::TypeBuilder& t) {
    BaseGame::BaseGameItem::Describe(t);
    t.Field<&QuestionUI::objTitle>("objTitle")
        .Operation<&QuestionUI::OnGreen>("OnGreen")
        .Operation<&QuestionUI::OnOgrange>("OnOgrange");
}

}  // namespace QuizGame

ENGINE_REGISTER_COMPONENT(QuizGame::QuestionUI, "QuizGame.QuestionUI")
