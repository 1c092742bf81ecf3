#pragma once
// The question panel: the question and two answer buttons (green and orange), which level data wires
// to OnGreen and OnOgrange. Only the first tap of either answers; the game hears it through the
// callbacks it sets when the level begins.
#include <functional>

#include "engine/core/Object.h"
#include "games/quiz/Game.h"

namespace QuizGame {

class QuestionUI : public GameItem {
public:
    std::function<void()> OnGreenCallback, OnOgrangeCallback;  // a missing one is skipped
    engine::Ref<engine::Node> objTitle;  // the question, hidden once answered
    bool onClick = false;                // an answer was given

    void OnGreen() { Answer(OnGreenCallback); }
    void OnOgrange() { Answer(OnOgrangeCallback); }
    // The whole panel (this node) on or off.
    void Show(bool visible);

    static void Describe(engine::TypeBuilder& t);

private:
    void Answer(const std::function<void()>& callback);
};

}  // namespace QuizGame
