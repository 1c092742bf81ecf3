// The quiz's bot: taps one of the two answers, drawn from the world's seeded random source, as soon
// as the panel takes touches. Both answers win.
#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/PersistentCalls.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "framework/game/LevelBots.h"
#include "games/quiz/Game.h"
#include "games/quiz/QuestionUI.h"

namespace QuizGame {
namespace {

// The panel's button whose click calls the named answer of its QuestionUI.
engine::Button* AnswerButton(const QuestionUI& panel, const std::string& answer) {
    std::vector<engine::Button*> buttons;
    panel.GetNode()->GetComponentsInChildren<engine::Button>(buttons, true);
    // Finds the button by what its click is wired to, not by its node's name. The operation name
    // must match one registered in QuestionUI::Describe, and the target check passes over buttons
    // wired to another object. Calls without an operation are skipped.
    for (engine::Button* button : buttons)
        for (const engine::PersistentCall& call : button->onClick.calls)
            if (call.operation && call.operation->name == answer && call.target.Get() == &panel) return button;
    return nullptr;
}

// Keeps the button that MakeQuizBot chose and tests it at the start of each frame until it can be
// tapped, then stays idle.
class QuizBot : public engine::WorldSystem {
public:
    explicit QuizBot(engine::Ref<engine::Button> answer) : answer(answer) {}

    void OnFrameBegin(engine::World& world) override {
        engine::Button* button = answer.Get();
        // While the panel is hidden its button is not active, so the bot simply tries again next
        // frame.
        if (tapped || !button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return;
        auto* input = world.GetSystem<engine::InputSystem>();
        const auto* rect = button->GetNode()->GetComponent<engine::UIRect>();
        if (!input || !rect) return;
        const engine::Rect r = rect->GetScreenRect();
        // Taps the middle of the button: a rectangle at (100, 40) measuring 200 by 60 is tapped at
        // (200, 70).
        input->Script(0).TapScreen({r.x + r.width / 2, r.y + r.height / 2});
        // Set only once the tap has been scripted, so a frame without an input system or a
        // rectangle is retried.
        tapped = true;
    }

private:
    engine::Ref<engine::Button> answer;
    bool tapped = false;
};

std::unique_ptr<engine::WorldSystem> MakeQuizBot(engine::World& world, BaseGame::BaseGame& game, const std::string&,
                                                 std::string& error) {
    // The cast is unchecked; it relies on the registration below, which ties this maker to
    // QuizGame::Game.
    const QuestionUI* panel = static_cast<Game&>(game).uiQuiz.Get();
    // A single draw settles the answer before play starts, so the same seed and the same earlier
    // draws give the same choice.
    const std::string answer = world.GetRandom().RangeInt(0, 1) == 0 ? "OnGreen" : "OnOgrange";
    engine::Button* button = panel ? AnswerButton(*panel, answer) : nullptr;
    // Covers both a missing panel and a panel with no button wired to the drawn answer; the caller
    // gets null and the reason in error.
    if (!button) {
        error = "the quiz has no button that answers " + answer;
        return nullptr;
    }
    return std::make_unique<QuizBot>(engine::Ref<engine::Button>(button));
}

}  // namespace
}  // namespace QuizGame

FRAMEWORK_REGISTER_LEVEL_BOT(QuizGame::Game, QuizGame::MakeQuizBot)
