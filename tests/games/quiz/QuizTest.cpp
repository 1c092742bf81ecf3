/*
 * Plays the quiz levels through the scenario harness and checks what an answer leads to: which
 * toilet flushes, which sign appears, where the camera ends and when the win comes. A boolean for
 * green or orange picks the button, toilet and sign throughout, so one set of helpers serves both
 * answers. A run has to be ready before its game objects are read, and time moves on only as the
 * test asks for frames or seconds. The later tests cover bot play, rapid double answers, pauses,
 * taps that miss, and level data that must be refused at load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "framework/helpers/CameraMoving.h"
#include "games/quiz/Game.h"
#include "games/quiz/QuestionUI.h"
#include "games/scenario/EditedLevel.h"
#include "games/scenario/MiniGameScenario.h"

using RunState = BaseGame::BaseGame::RunState;

namespace {

struct Answer {
    const char* level;
    bool green;
};

class QuizLevel : public MiniGameScenario<QuizGame::Game> {
public:
    explicit QuizLevel(const std::string& level, uint64_t seed = 1) : MiniGameScenario(level, seed) {}

    QuizGame::Game* Quiz() const { return game; }
    // The flag becomes the last part of the node path, so true looks up Canvas/QuizPanel/Green.
    engine::Button* ButtonOf(bool green) const {
        return NodeAt(std::string("Canvas/QuizPanel/") + (green ? "Green" : "Orange"))->GetComponent<engine::Button>();
    }
    // A finger's tap in the middle of the answer's button.
    void Tap(bool green) {
        // The rectangle is read afresh for each tap and its centre is hit: x 100 with width 200
        // gives 200. The pause test also taps this way while the panel is hidden.
        const engine::Rect r = ButtonOf(green)->GetNode()->GetComponent<engine::UIRect>()->GetScreenRect();
        Finger().TapScreen({r.x + r.width / 2, r.y + r.height / 2});
    }
    // Asks about the whole hierarchy, so a panel under an inactive parent counts as hidden too.
    bool PanelShown() const { return Quiz()->uiQuiz->GetNode()->ActiveInHierarchy(); }
    engine::Animator* ToiletOf(bool green) const { return (green ? Quiz()->_animationItemGreen : Quiz()->_animationItemOrange).Get(); }
};

// Builds the test name suffix, for example Quiz_1_Green. Each level and answer pair must give a
// different name, because GoogleTest rejects duplicates.
std::string Describe(const testing::TestParamInfo<Answer>& info) {
    return std::string(info.param.level) + (info.param.green ? "_Green" : "_Orange");
}

class QuizAnswers : public testing::TestWithParam<Answer> {};

}  // namespace

TEST_P(QuizAnswers, EitherAnswerFlushesItsToiletAndWinsAboutAFifthOfASecondUnderOneSecondAfterTheFlush) {
    const Answer answer = GetParam();
    QuizLevel run(answer.level);
    ASSERT_TRUE(run.Ready());
    EXPECT_TRUE(run.PanelShown());
    // Both signs must start hidden, or finding one active after the win would prove nothing.
    EXPECT_FALSE(run.Quiz()->objCorrect1->ActiveSelf());
    EXPECT_FALSE(run.Quiz()->objCorrect2->ActiveSelf());
    run.Seconds(1);
    EXPECT_EQ(run.game->runState, RunState::RUNNING) << "nothing happens until the player answers";

    run.Tap(answer.green);
    run.Frames(3);
    EXPECT_TRUE(run.Quiz()->willWin);
    EXPECT_EQ(run.Quiz()->isGreen, answer.green);
    EXPECT_FALSE(run.PanelShown());
    run.Seconds(0.5f);
    EXPECT_TRUE(run.ToiletOf(answer.green)->IsInState("Flush"));
    EXPECT_TRUE(run.ToiletOf(!answer.green)->IsInState("Idle")) << "only the chosen toilet flushes";

    // The flush runs 1.6 s; the win follows 0.9 s after its end (0.4 s of cheering, 0.5 s of the sign).
    run.Seconds(1.6f);
    EXPECT_TRUE(run.Quiz()->animDone);
    EXPECT_EQ(run.game->runState, RunState::RUNNING);
    // Sampled about 2.1 seconds and three frames after the tap, not at the exact end of the flush.
    // The tolerance below therefore accepts a win 0.8 to 1.0 seconds after this point.
    const float flushEnded = run.SecondsPlayed();
    EXPECT_EQ(run.PlayUntilEnd(5), RunState::WIN);
    EXPECT_NEAR(run.SecondsPlayed() - flushEnded, 0.9f, 0.1f);
    // The first sign belongs to green and the second to orange; the other one must stay hidden.
    EXPECT_TRUE((answer.green ? run.Quiz()->objCorrect1 : run.Quiz()->objCorrect2)->ActiveSelf());
    EXPECT_FALSE((answer.green ? run.Quiz()->objCorrect2 : run.Quiz()->objCorrect1)->ActiveSelf());
    EXPECT_TRUE((answer.green ? run.Quiz()->animGreen : run.Quiz()->animOgange)->IsInState("Win"));
    const Helpers::CameraMoving* camera = run.Quiz()->_cameraMove.Get();
    // The run goes on past the win, giving the camera time to reach its last pose.
    run.Seconds(0.5f);
    EXPECT_EQ(camera->currentPos, answer.green ? QuizGame::Game::POSE_GREEN_WIN : QuizGame::Game::POSE_ORANGE_WIN)
        << "the camera followed the flush and then the cheering";
}

INSTANTIATE_TEST_SUITE_P(Levels, QuizAnswers,
                         testing::Values(Answer{"Quiz_1", true}, Answer{"Quiz_1", false}, Answer{"Quiz_2", true},
                                         Answer{"Quiz_2", false}),
                         Describe);

TEST(Quiz, TheBotWinsEveryQuizLevelWithEitherAnswer) {
    for (const char* level : {"Quiz_1", "Quiz_2"})
        for (uint64_t seed : {1, 2, 3, 4}) {
            QuizLevel run(level, seed);
            // A failed assertion here leaves the whole test, so the remaining seeds and levels are
            // not played.
            ASSERT_TRUE(run.PlayBot()) << level;
            EXPECT_EQ(run.PlayUntilEnd(10), RunState::WIN) << level << " seed " << seed;
        }
}

TEST(Quiz, OnlyTheFirstOfTwoQuickAnswersCounts) {
    QuizLevel run("Quiz_1");
    ASSERT_TRUE(run.Ready());
    QuizGame::QuestionUI* panel = run.Quiz()->uiQuiz.Get();
    // The handlers are called directly, with no frame between them, so both answers arrive before
    // the panel can be hidden. Orange comes first and must survive the green call and the green
    // tap after it.
    panel->OnOgrange();
    panel->OnGreen();  // a second tap in the same frame, before the panel went away
    run.Tap(true);
    EXPECT_EQ(run.PlayUntilEnd(5), RunState::WIN);
    EXPECT_FALSE(run.Quiz()->isGreen);
    EXPECT_TRUE(run.ToiletOf(true)->IsInState("Idle"));
    EXPECT_TRUE(run.Quiz()->objCorrect2->ActiveSelf());
}

TEST(Quiz, APauseHidesThePanelUntilResumeButNeverBringsItBackAfterAnAnswer) {
    QuizLevel run("Quiz_2");
    ASSERT_TRUE(run.Ready());
    run.game->OnPauseGame(true);
    EXPECT_FALSE(run.PanelShown());
    run.Tap(true);
    run.Frames(5);
    EXPECT_FALSE(run.Quiz()->willWin) << "a hidden panel takes no answer";
    run.game->OnPauseGame(false);
    EXPECT_TRUE(run.PanelShown());
    run.Tap(true);
    run.Frames(5);
    // The pause below only tests the rule if an answer was accepted first, hence the assertion.
    ASSERT_TRUE(run.Quiz()->willWin);
    run.game->OnPauseGame(true);
    run.game->OnPauseGame(false);
    EXPECT_FALSE(run.PanelShown());
    EXPECT_EQ(run.PlayUntilEnd(5), RunState::WIN);
}

TEST(Quiz, ACarelessPlayerWhoTapsBesideTheAnswersNeitherWinsNorLoses) {
    QuizLevel run("Quiz_1");
    ASSERT_TRUE(run.Ready());
    // Twenty taps along one row, x running from 270 to 460 in steps of 10.
    for (int i = 0; i < 20; ++i) run.Finger().TapScreen({270 + 10 * i, 480}).Wait(10);
    run.Seconds(30);
    EXPECT_EQ(run.game->runState, RunState::RUNNING);
    EXPECT_TRUE(run.PanelShown());
}

TEST(Quiz, LevelDataTheQuizCannotPlayIsALoadErrorNamingTheNode) {
    ExpectLoadFaults("Quiz_1", {
        {"a camera rig short of the celebration poses",
         [](nlohmann::json& scene) {
             // Removes the fifth entry, at index 4, leaving the four poses that the expected
             // message counts.
             EditedLevel::Component(EditedLevel::Node(scene["nodes"], "Camera"), "CameraMoving")["fields"]["listNote"].erase(4);
         },
         "Scenes/Quiz_1.json: node \"Game\" (QuizGame.Game): _cameraMove: 4 camera poses"},
        {"no question panel",
         [](nlohmann::json& scene) {
             EditedLevel::Component(EditedLevel::Node(scene["nodes"], "Game"), "QuizGame.Game")["fields"].erase("uiQuiz");
         },
         "Scenes/Quiz_1.json: node \"Game\" (QuizGame.Game): uiQuiz"},
        {"no orange toilet",
         [](nlohmann::json& scene) {
             // Only the orange reference is removed, yet the expected message names both toilet
             // fields.
             EditedLevel::Component(EditedLevel::Node(scene["nodes"], "Game"), "QuizGame.Game")["fields"].erase(
                 "_animationItemOrange");
         },
         "Scenes/Quiz_1.json: node \"Game\" (QuizGame.Game): _animationItemGreen, _animationItemOrange"},
    });
}
