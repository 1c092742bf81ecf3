/*
 * Takes a quiz level from the tap to the win, partly by timed tasks and partly by animation
 * events. OnAnswer records the choice and starts Flush, which triggers the chosen toilet; its
 * animation calls back into OnMiddleAnimation and OnAnimationDone, and the latter starts Win.
 * willWin admits one answer and animDone one celebration, while isGreen picks the toilet, poses,
 * character and sign in the later steps. Win starts only from OnAnimationDone, so the flush
 * animation has to report its end.
 */
#include "games/quiz/Game.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "framework/characters/Emoji.h"
#include "framework/game/GameSounds.h"
#include "framework/game/Shown.h"
#include "framework/helpers/CameraMoving.h"
#include "games/quiz/QuestionUI.h"

namespace QuizGame {

using BaseGame::SetShown;

void Game::ShowPanel(bool visible) {
    if (QuestionUI* panel = uiQuiz.Get()) panel->Show(visible);
}

void Game::OnCreate() {
    ShowPanel(false);
    SetShown(objCorrect1, false);
    SetShown(objCorrect2, false);
}

void Game::OnDestroy() { ShowPanel(false); }

void Game::BeginGame(bool isRefresh) {
    GameBase::BeginGame(isRefresh);
    ShowPanel(true);
    if (QuestionUI* panel = uiQuiz.Get()) {
        // The callbacks capture a plain pointer to this game, so they are valid only while it
        // lives. Each BeginGame replaces them.
        panel->OnGreenCallback = [this] { OnClickGreen(); };
        panel->OnOgrangeCallback = [this] { OnClickOgrange(); };
    }
}

void Game::OnPauseGame(bool isPause) {
    GameBase::OnPauseGame(isPause);
    // OnAnswer has already hidden the panel, and a resume must not bring it back during the flush.
    if (willWin) return;
    ShowPanel(!isPause);
}

void Game::OnAnswer(bool green) {
    if (willWin || runState != RunState::RUNNING) return;
    // Fixed together with willWin. No later answer gets past the check above, so the delayed steps
    // all read the same choice.
    isGreen = green;
    willWin = true;
    if (Characters::Emoji* bubble = (green ? _greenEmoji : _redEmoji).Get()) bubble->OnRandomAngry();
    StartTask(Flush());
    ShowPanel(false);
}

engine::Task Game::Flush() {
    co_await engine::Seconds(0.5);
    if (engine::Animator* toilet = (isGreen ? _animationItemGreen : _animationItemOrange).Get())
        toilet->SetTrigger("flush");
}

void Game::OnMiddleAnimation() {
    // Before an answer isGreen still holds its default, and the event would send the camera to the
    // orange toilet.
    if (!willWin) return;
    if (Helpers::CameraMoving* camera = _cameraMove.Get()) camera->MoveToPos(isGreen ? POSE_GREEN_FLUSH : POSE_ORANGE_FLUSH);
}

void Game::OnAnimationDone() {
    if (!willWin || animDone) return;
    // Set before the task starts, so a repeated end event cannot launch a second Win.
    animDone = true;
    StartTask(Win());
}

engine::Task Game::Win() {
    ::BaseGame::PlaySound(ExSoundIDs::SFX_TOILET_SPLASH);
    engine::Animator* character = (isGreen ? animGreen : animOgange).Get();
    // Without a character the camera move, the 0.4 s wait and the other one's laugh are skipped.
    // The sign and the win still follow, after 0.5 s instead of 0.9 s.
    if (character) {
        if (Helpers::CameraMoving* camera = _cameraMove.Get()) camera->MoveToPos(isGreen ? POSE_GREEN_WIN : POSE_ORANGE_WIN);
        co_await engine::Seconds(0.4);
        // Looked up again: anything may have gone during the wait.
        if (engine::Animator* stillThere = (isGreen ? animGreen : animOgange).Get()) stillThere->SetTrigger("win");
        if (Characters::Emoji* other = (isGreen ? _redEmoji : _greenEmoji).Get()) other->OnRandomHappy();
    }
    SetShown(isGreen ? objCorrect1 : objCorrect2, true);
    co_await engine::Seconds(0.5);
    SetWin();
}

std::string Game::DataFault() const {
    // Stays empty when nothing is wrong; otherwise it names the first fault found. A camera is
    // optional, but one that is set needs an entry at index POSE_ORANGE_WIN, which is 4: four
    // poses are refused and five pass.
    std::string why;
    if (!uiQuiz) why = "uiQuiz: the question panel is missing";
    else if (!_animationItemGreen || !_animationItemOrange) why = "_animationItemGreen, _animationItemOrange: both toilets' animators are needed";
    else if (const Helpers::CameraMoving* camera = _cameraMove.Get(); camera && camera->listNote.size() <= POSE_ORANGE_WIN)
        why = "_cameraMove: " + std::to_string(camera->listNote.size()) + " camera poses; the quiz moves to poses 1 to " +
              std::to_string(POSE_ORANGE_WIN);
    return why;
}

void Game::Describe(engine::TypeBuilder& t) {
    GameBase::Describe(t);
    t.Field<&Game::uiQuiz>("uiQuiz")
        .Field<&Game::_cameraMove>("_cameraMove")
        .Field<&Game::_animationItemGreen>("_animationItemGreen")
        .Field<&Game::_animationItemOrange>("_animationItemOrange")
        .Field<&Game::objCorrect1>("objCorrect1")
        .Field<&Game::objCorrect2>("objCorrect2")
        .Field<&Game::animGreen>("animGreen")
        .Field<&Game::animOgange>("animOgange")
        .Field<&Game::_greenEmoji>("_greenEmoji")
        .Field<&Game::_redEmoji>("_redEmoji")
        .Operation<&Game::OnClickGreen>("OnClickGreen")
        .Operation<&Game::OnClickOgrange>("OnClickOgrange");
}

}  // namespace QuizGame

ENGINE_REGISTER_COMPONENT(QuizGame::Game, "QuizGame.Game")
