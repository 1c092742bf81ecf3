#pragma once
// Sits on a toilet's animated node and hands two moments of its flush animation to the game: the
// middle, where the camera starts to follow, and the end.
#include "games/quiz/Game.h"

namespace QuizGame {

class ToiletItem : public GameItem {
public:
    void StartMoveCamera();
    void OnAnimationDone();

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace QuizGame
