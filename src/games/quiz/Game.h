#pragma once
// A two-choice joke question: two characters sit on two toilets, a green one and an orange one, and a
// panel asks which of them gets flushed. Either answer wins; the answer only picks the scene that
// plays: the chosen toilet flushes while the camera follows, the flushed character pops back out
// cheering, the other laughs, a correct-answer sign shows and the level is won.
//
// Asking (panel shown) -> answered (panel hidden, 0.5 s) -> flushing (the toilet's animation moves the
// camera half-way and reports its end) -> celebrating (0.4 s) -> sign (0.5 s) -> won.
#include <string>

#include "engine/core/Object.h"
#include "framework/game/Game.h"
#include "framework/game/GameItem.h"

namespace engine {
class Animator;
class Node;
class TypeBuilder;
}  // namespace engine
namespace Characters {
class Emoji;
}
namespace Helpers {
class CameraMoving;
}

namespace QuizGame {

class Game;
class QuestionUI;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

class Game : public BaseGame::Game<Game, GameItem> {
public:
    // Camera poses of _cameraMove: 0 the overview, then the two flushes and the two celebrations.
    static constexpr int POSE_ORANGE_FLUSH = 1;
    static constexpr int POSE_GREEN_FLUSH = 2;
    static constexpr int POSE_GREEN_WIN = 3;
    static constexpr int POSE_ORANGE_WIN = 4;

    // --- level data
    engine::Ref<QuestionUI> uiQuiz;
    engine::Ref<Helpers::CameraMoving> _cameraMove;
    engine::Ref<engine::Animator> _animationItemGreen, _animationItemOrange;  // the toilets: "flush"
    engine::Ref<engine::Node> objCorrect1, objCorrect2;  // the signs of the green and the orange answer
    engine::Ref<engine::Animator> animGreen, animOgange;  // the characters: "win"; may be absent
    engine::Ref<Characters::Emoji> _greenEmoji, _redEmoji;

    // --- state
    bool isGreen = false;
    bool willWin = false;   // an answer has been given
    bool animDone = false;  // the flush has ended

    void OnClickGreen() { OnAnswer(true); }
    void OnClickOgrange() { OnAnswer(false); }
    // Events of the chosen toilet's flush animation, relayed by its ToiletItem.
    void OnMiddleAnimation();
    void OnAnimationDone();

    void OnCreate() override;
    void OnDestroy() override;
    void BeginGame(bool isRefresh) override;
    // The panel hides while paused and comes back on resume until an answer is given.
    void OnPauseGame(bool isPause) override;
    // The panel, both toilets and, when there is a camera rig, its five poses.
    std::string DataFault() const override;

    static void Describe(engine::TypeBuilder& t);

private:
    void OnAnswer(bool green);
    void ShowPanel(bool visible);
    engine::Task Flush();
    engine::Task Win();
};

}  // namespace QuizGame
