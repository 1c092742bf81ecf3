/*
 * Plays the pipe operation headless, driven by the level's bot, by a scripted finger or by heights
 * fed straight to the drag handler. The status runs from WAITING through the cut (KNIFE,
 * KNIFE_WAIT), GRAB and STITCH to DONE and END_ANIMATION, where a tap on the owner wins. One
 * number, percetAnim, carries both strokes: the cut raises it to 1 and the stitch brings it back
 * to 0. Each run has to be Ready before its game is touched, and gestures take effect only as
 * frames are played. The last test plays nothing: it edits level data and expects the load to
 * fail.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteChoice.h"
#include "framework/characters/CharacterLook.h"
#include "framework/helpers/CameraMoving.h"
#include "games/cleantoilet/CharacterItem.h"
#include "games/cleantoilet/Game.h"
#include "games/cleantoilet/PipeItem.h"
#include "games/cleantoilet/ToolItem.h"
#include "games/scenario/EditedLevel.h"
#include "games/scenario/MiniGameScenario.h"

using CleanToilet::Game;
using RunState = BaseGame::BaseGame::RunState;
using Status = Game::STATUS;

namespace CleanToilet {
// Has to live in the namespace of Game, where GoogleTest finds it by argument-dependent lookup;
// failed status checks then print a name instead of a number.
inline void PrintTo(Game::STATUS status, std::ostream* out) { PrintStateName(status, out); }
}  // namespace CleanToilet

namespace {

// Adds touches aimed relative to the pipe, so the same strokes fit any level wherever its pipe
// stands.
class Operation : public MiniGameScenario<Game> {
public:
    explicit Operation(const std::string& level = "CleanToilet_1", uint64_t seed = 1) : MiniGameScenario(level, seed) {}

    glm::vec3 Pipe() const { return game->pipe->GetNode()->Position(); }
    // A press beside the pipe, on the touch surface.
    void Tap() { Finger().Tap(Pipe() + glm::vec3(0.6f, 0, 0)); }
    // A slow stroke of `frames` frames from one height to another beside the pipe.
    void Stroke(float fromY, float toY, int frames) {
        const glm::vec3 at = Pipe() + glm::vec3(0.6f, 0, 0);
        // The gesture plays out over the following frames, so a caller runs slightly more of them
        // than it lasts: 22 for a stroke of 20.
        Finger().Press({at.x, fromY, 0}).DragTo({at.x, toY, 0}, frames).Release();
    }
    // An empty reference counts as not shown, so a false result alone does not prove that the node
    // exists.
    bool Shown(const engine::Ref<engine::Node>& node) const { return node && node->ActiveSelf(); }
    // Index 0 is the knife and 1 the needle, in the order of the level data.
    bool Tool(size_t i) const { return Shown(game->tools->tools[i]); }
    int OwnerFace() const { return game->_char->_char->Shown(); }
};

}  // namespace

TEST(CleanToilet, TheBotOperatesAndFlushesInEveryLevel) {
    for (const char* level : {"CleanToilet_1", "CleanToilet_2"}) {
        Operation run(level);
        ASSERT_TRUE(run.Ready());
        ASSERT_TRUE(run.PlayBot());
        EXPECT_EQ(run.PlayUntilEnd(60), RunState::WIN) << level;
        EXPECT_EQ(run.host->moneyEffects, 2) << level << ": one for the blockage, one for the stitch";
    }
}

TEST(CleanToilet, TheOperationRunsItsFixedSequenceStepByStep) {
    Operation run;
    ASSERT_TRUE(run.Ready());
    Game& g = *run.game;
    EXPECT_EQ(g.currentStatus, Status::WAITING);
    EXPECT_TRUE(run.Shown(g.objTutClick));
    EXPECT_FALSE(run.Tool(0) || run.Tool(1));
    run.Seconds(3);
    EXPECT_EQ(g.currentStatus, Status::WAITING) << "waits for the first tap";

    run.Tap();
    run.Frames(3);
    EXPECT_EQ(g.currentStatus, Status::WAITING_ANIMATION);
    EXPECT_FALSE(run.Shown(g.objTutClick));
    // This wait and the next bracket the two-second delay: at about 1.9 seconds the phase must
    // still hold, at about 2.1 it must be over.
    run.Seconds(1.9f);
    EXPECT_EQ(g.currentStatus, Status::WAITING_ANIMATION);
    run.Seconds(0.2f);
    ASSERT_EQ(g.currentStatus, Status::KNIFE) << "two seconds after the tap";
    EXPECT_EQ(g._cameraMoving->currentPos, 1);
    EXPECT_TRUE(run.Tool(0));
    EXPECT_FALSE(run.Tool(1));
    EXPECT_TRUE(run.Shown(g.objTutDown));

    // The knife goes down slowly: each frame's step counts, and the tool rides with the cut.
    const float top = run.Pipe().y + 0.8f;
    // A fall of 0.4 in 20 frames is 0.02 a frame, slow enough to count. One stroke takes the cut
    // past half but does not finish it; the second goes on from there.
    run.Stroke(top, top - 0.4f, 20);
    run.Frames(22);
    EXPECT_EQ(g.currentStatus, Status::KNIFE);
    EXPECT_GT(g.percetAnim, 0.5f);
    const float toolY = g.tools->GetNode()->Position().y;
    EXPECT_NEAR(toolY, glm::mix(g.tools->tfStart->Position().y, g.tools->tfEnd->Position().y, g.percetAnim), 1e-4f);
    run.Stroke(top, top - 0.4f, 20);
    run.Frames(22);
    ASSERT_EQ(g.currentStatus, Status::KNIFE_WAIT);
    EXPECT_EQ(g.percetAnim, 1.0f);
    EXPECT_FALSE(run.Tool(0) || run.Tool(1));
    EXPECT_TRUE(run.Shown(g.objTutClick));

    run.Tap();
    run.Frames(3);
    EXPECT_EQ(g.currentStatus, Status::GRAB);
    EXPECT_EQ(run.host->moneyEffects, 1);
    run.Seconds(2);
    ASSERT_EQ(g.currentStatus, Status::STITCH);
    EXPECT_TRUE(run.Shown(g.pipe->objLine));
    EXPECT_TRUE(run.Shown(g.objTutUp));

    // Dragging down in the stitch undoes nothing: only upward or slow steps count, and they close it.
    const float bottom = run.Pipe().y - 0.8f;
    // Rising 0.8 in 40 frames is again 0.02 a frame, and gives ample steps: at 0.05 each, going
    // from 1 to 0 takes 20.
    run.Stroke(bottom, bottom + 0.8f, 40);
    // Returns as soon as DONE is seen, so the three seconds bracketed by the waits of 2.9 and 0.2
    // below are counted from there.
    ASSERT_TRUE(run.SecondsUntil(1, [&] { return g.currentStatus == Status::DONE; }));
    EXPECT_EQ(g.percetAnim, 0.0f);
    EXPECT_EQ(run.host->moneyEffects, 2);
    EXPECT_TRUE(run.Shown(g.pipe->objPoopDrop));
    EXPECT_FLOAT_EQ(g.pipe->_pipeRender->color.a, 0.5f);

    run.Seconds(2.9f);
    EXPECT_EQ(g.currentStatus, Status::DONE);
    run.Seconds(0.2f);
    ASSERT_EQ(g.currentStatus, Status::END_ANIMATION);
    run.Seconds(1);
    EXPECT_EQ(g._cameraMoving->currentPos, 2);

    run.Finger().Tap(g._char->GetNode()->Position());
    run.Frames(3);
    // Read three frames after the tap was sent; the tolerance of 0.1 below covers that offset.
    const float tapped = run.SecondsPlayed();
    EXPECT_EQ(run.PlayUntilEnd(3), RunState::WIN);
    EXPECT_NEAR(run.SecondsPlayed() - tapped, 1.0f, 0.1f);
    EXPECT_EQ(run.OwnerFace(), static_cast<int>(Characters::FaceID::HAPPY));
}

TEST(CleanToilet, EachDragEventCountsOneStepUnlessTheFingerJumpedAlongTheStroke) {
    const struct {
        const char* what;
        Status phase;
        // Fed in order as drag events. In the third case 0.9 and 0.94 lie 0.1 and 0.06 below the
        // kept 1.0 and are dropped, while 0.96 is only 0.04 below and counts: one step, 0.05.
        std::vector<float> heights;
        float percent;  // where percetAnim ends, from its start
        Status after;
    } cases[] = {
        {"the first event only records the height", Status::KNIFE, {1.0f}, 0, Status::KNIFE},
        {"every slow step counts, upward too", Status::KNIFE, {1.0f, 0.99f, 0.97f, 1.2f}, 0.15f, Status::KNIFE},
        {"a jump down is not counted and the height before it stays", Status::KNIFE, {1.0f, 0.9f, 0.94f, 0.96f}, 0.05f,
         Status::KNIFE},
        {"the stitch takes steps off; a jump up is not counted", Status::STITCH, {0.5f, 0.51f, 0.7f, 0.52f}, -0.1f,
         Status::STITCH},
    };
    for (const auto& c : cases) {
        Operation run;
        ASSERT_TRUE(run.Ready());
        run.game->SetStatus(c.phase);
        // Starting halfway leaves room in both directions, so the few steps of a case reach
        // neither 1 nor 0 and the phase stays as it was.
        run.game->percetAnim = 0.5f;
        // Zero stands for no height recorded yet, which is why the first height of each case moves
        // nothing.
        run.game->lastY = 0;
        for (float y : c.heights) run.game->UpdateTouchDrag({0, y, 0});
        EXPECT_NEAR(run.game->percetAnim, 0.5f + c.percent, 1e-5f) << c.what;
        EXPECT_EQ(run.game->currentStatus, c.after) << c.what;
    }

    // From 0, the twentieth counted step of 0.05 passes 1 (single-precision sums overshoot) and the cut
    // stops at exactly 1.
    Operation run;
    ASSERT_TRUE(run.Ready());
    run.game->SetStatus(Status::KNIFE);
    // Twenty events, but the first only records its height, so 19 steps count and the cut stands
    // near 0.95. The event after the loop, another 0.01 lower, is the twentieth step.
    for (int i = 0; i <= 19; ++i) run.game->UpdateTouchDrag({0, 2 - 0.01f * i, 0});
    EXPECT_EQ(run.game->currentStatus, Status::KNIFE);
    run.game->UpdateTouchDrag({0, 1.8f, 0});
    EXPECT_EQ(run.game->currentStatus, Status::KNIFE_WAIT);
    EXPECT_EQ(run.game->percetAnim, 1.0f);
}

TEST(CleanToilet, ATapOnTheOwnerBeforeTheEndOnlySaddensIt) {
    Operation run;
    ASSERT_TRUE(run.Ready());
    run.Finger().Tap(run.game->_char->GetNode()->Position());
    // Longer than the two seconds between a tap that starts the operation and the knife, so a
    // start by mistake would show in the status.
    run.Seconds(3);
    EXPECT_EQ(run.game->currentStatus, Status::WAITING) << "the tap went to the owner, not to the operation";
    EXPECT_EQ(run.OwnerFace(), static_cast<int>(Characters::FaceID::SAD));
    EXPECT_EQ(run.game->runState, RunState::RUNNING);
}

TEST(CleanToilet, WithoutTutorialHandsOrThePipesLookTheOperationStillRunsToTheWin) {
    Operation run;
    ASSERT_TRUE(run.Ready());
    // Cleared after the level has loaded, so it is play, not the load check, that has to cope with
    // the empty references.
    run.game->objTutUp = nullptr;
    run.game->objTutDown = nullptr;
    run.game->objTutClick = nullptr;
    run.game->pipe->_pipeRender = nullptr;
    ASSERT_TRUE(run.PlayBot());
    EXPECT_EQ(run.PlayUntilEnd(60), RunState::WIN);
}

TEST(CleanToilet, LevelDataTheOperationCannotRunIsALoadErrorNamingTheNode) {
    // The return type is spelled out because a plain lambda would return a copy of the JSON, and
    // the erase below would then leave the scene unchanged.
    const auto gameFields = [](nlohmann::json& scene) -> nlohmann::json& {
        return EditedLevel::Component(EditedLevel::Node(scene["nodes"], "Game"), "CleanToilet.Game")["fields"];
    };
    // Each entry gives a label, an edit of the level's JSON and the fault text expected for it,
    // which names the node, the component and the field.
    ExpectLoadFaults("CleanToilet_1", {
        {"no tools", [&](nlohmann::json& scene) { gameFields(scene).erase("tools"); },
         "node \"Game\" (CleanToilet.Game): tools"},
        {"a camera rig of two poses",
         [](nlohmann::json& scene) {
             // Removes the third pose, the one the camera takes up after DONE (currentPos 2).
             EditedLevel::Component(EditedLevel::Node(scene["nodes"], "Camera"), "CameraMoving")["fields"]["listNote"].erase(2);
         },
         "node \"Game\" (CleanToilet.Game): _cameraMoving: 2 camera poses; the operation moves through 3"},
        {"the knife without the needle",
         [](nlohmann::json& scene) {
             // Removes the needle and leaves the knife; the Tools node is looked up among the
             // children of Level, not at the root.
             EditedLevel::Component(EditedLevel::Node(EditedLevel::Node(scene["nodes"], "Level")["children"], "Tools"),
                                    "CleanToilet.ToolItem")["fields"]["tools"]
                 .erase(1);
         },
         "node \"Level/Tools\" (CleanToilet.ToolItem): tools: the knife and the needle are needed, 1 given"},
    });
}
