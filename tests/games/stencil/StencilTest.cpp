/*
 * Plays the stencil levels headless and checks how rubbing the panel turns into score, a win and
 * tool movement. Scrub loads a level and converts texture coordinates to world points, so finger
 * scripts can aim at chosen spots of the panel. Scripts are queued first and advance only as
 * frames are run, so the frame counts in each test decide which part of a script has played when a
 * check is made. The last test instead edits the level's JSON and expects loading to fail with a
 * given message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PaintCanvas.h"
#include "games/scenario/EditedLevel.h"
#include "games/scenario/MiniGameScenario.h"
#include "games/stencil/Game.h"
#include "games/stencil/MousePainter.h"

using RunState = BaseGame::BaseGame::RunState;

namespace {

class Scrub : public MiniGameScenario<StencilGame::Game> {
public:
    explicit Scrub(const std::string& level = "Stencil_1", uint64_t seed = 1) : MiniGameScenario(level, seed) {}

    engine::PaintCanvas* Canvas() const { return ComponentAt<engine::PaintCanvas>("Panel"); }
    // The panel's world point at a texture coordinate (the panel faces the camera: u right, v down).
    glm::vec3 At(glm::vec2 uv) const {
        // The panel's mesh is taken as 10 units wide at scale 1, and square, since x scale alone
        // sets both axes. At uv {0.5, 0.5} both offsets are zero, giving the centre; u 0 lies half
        // a side to the left.
        const engine::Node* panel = NodeAt("Panel");
        const float side = 10 * panel->LocalScale().x;
        return panel->Position() + glm::vec3((uv.x - 0.5f) * side, (0.5f - uv.y) * side, 0);
    }
};

}  // namespace

TEST(Stencil, TheBotScrubsEachLevelCleanTheWinClearsTheDirtAndPlaysItsSequence) {
    for (const char* level : {"Stencil_1", "Stencil_2"}) {
        Scrub run(level);
        ASSERT_TRUE(run.Ready());
        StencilGame::Game& g = *run.game;
        ASSERT_TRUE(run.PlayBot());
        ASSERT_TRUE(run.SecondsUntil(60, [&] { return g.willWin; })) << level;
        EXPECT_EQ(g._score, g.CompleteScore);
        // Taken on the frame the win begins, so the difference below measures only the 1.5 second
        // win sequence and not the scrubbing.
        const float started = run.SecondsPlayed();
        EXPECT_EQ(run.PlayUntilEnd(3), RunState::WIN) << level;
        EXPECT_NEAR(run.SecondsPlayed() - started, 1.5f, 0.05f);
        EXPECT_EQ(g._score, g.CompleteScore) << "no rubbing scores once the win has begun";
        EXPECT_EQ(run.host->moneyEffects, g.CompleteScore);
        EXPECT_FLOAT_EQ(run.host->bars.back(), 1.0f);
        for (const auto& material : g.mat) EXPECT_EQ(material->GetTexture(g.drawingTex), nullptr) << "the dirt is gone";
        EXPECT_FALSE(g.dirtyObjsParent->ActiveSelf());
        EXPECT_TRUE(g.objWin->ActiveSelf());
        EXPECT_TRUE(run.ComponentAt<engine::Animator>("Duck")->IsInState("Win"));
    }
}

TEST(Stencil, RubbingInsideOneCellScoresOnceAndEachNewCellAgain) {
    Scrub run;
    ASSERT_TRUE(run.Ready());
    // With cells a tenth of the panel wide, the first drag stays in column 3, row 3, and the last
    // crosses column 4 into 5. Forty frames end inside the wait with one point; twenty more finish
    // the drag with three.
    run.Finger().Press(run.At({0.32f, 0.33f})).DragTo(run.At({0.38f, 0.37f}), 20).Wait(30).DragTo(run.At({0.55f, 0.37f}), 10).Release();
    run.Frames(40);
    EXPECT_EQ(run.game->_score, 1);
    run.Frames(20);
    EXPECT_EQ(run.game->_score, 3) << "through the next cell into the one after";
}

TEST(Stencil, TwoCellsReachedBetweenTwoLooksOfThePainterScoreOnce) {
    Scrub run;
    ASSERT_TRUE(run.Ready());
    run.Finger().Press(run.At({0.05f, 0.05f})).Wait(20);
    run.Frames(5);
    ASSERT_EQ(run.game->_score, 1);
    // Both strokes land with no frame run between them, so the painter sees one change and the
    // score goes from 1 to 2.
    run.Canvas()->PaintUV(engine::PaintBrush{}, {0.55f, 0.55f});
    run.Canvas()->PaintUV(engine::PaintBrush{}, {0.75f, 0.75f});
    run.Frames(2);
    EXPECT_EQ(run.game->_score, 2) << "the score counts changes of the count, not cells";
}

TEST(Stencil, TheToolFollowsTheFingerOnTheSurfaceAndDriftsBackToItsRestWhenTheRayMisses) {
    Scrub run;
    ASSERT_TRUE(run.Ready());
    engine::Node* tool = run.game->movingItem.Get();
    const glm::vec3 rest = run.game->instrumentDefaultPos->Position();
    const glm::vec3 spot = run.At({0.5f, 0.5f});
    // The script lasts 101 frames: the check at frame 35 falls in the first wait, and the one at
    // frame 100 comes while the finger is still held off the panel.
    run.Finger().Press(spot).Wait(40).DragTo({spot.x, spot.y - 3.8f, 0}, 1).Wait(60);  // then below the panel, still down
    run.Frames(35);
    EXPECT_LT(glm::distance(tool->Position(), spot), 0.01f);
    run.Frames(65);
    EXPECT_LT(glm::distance(tool->Position(), rest), 0.01f);
}

TEST(Stencil, ALevelWithoutItsCameraOrSurfacesIsALoadErrorNamingTheNode) {
    const auto without = [](const char* field) {
        // The field is captured by value because the returned edit runs after this call has ended.
        return [field](nlohmann::json& scene) {
            EditedLevel::Component(EditedLevel::Node(scene["nodes"], "Game"), "StencilGame.Game")["fields"].erase(field);
        };
    };
    ExpectLoadFaults("Stencil_1", {
        {"no camera", without("_mainCamera"), "node \"Game\" (StencilGame.Game): _mainCamera"},
        {"no surfaces", without("_render"), "node \"Game\" (StencilGame.Game): _render: no dirty surface"},
        {"a score beyond the cells",
         [](nlohmann::json& scene) {
             EditedLevel::Component(EditedLevel::Node(scene["nodes"], "Game"), "StencilGame.Game")["fields"]["CompleteScore"] = 101;
         },
         "node \"Game\" (StencilGame.Game): CompleteScore: 101 cells to reach; the surfaces have 100"},
    });
}
