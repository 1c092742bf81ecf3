/*
 * Plays the germ levels headless and checks how time under the glass turns into bursts, score,
 * progress and the win. Some tests let the bot play; others place one germ by hand or call the
 * game's drag handlers directly, so that a single rule can be measured. The last test removes a
 * field from the scene data and expects the load to fail with the node's name. Every play gets its
 * own GermLevel, so no state passes from one to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/input/PointerEventData.h"
#include "games/findgerm/Game.h"
#include "games/findgerm/GermItem.h"
#include "games/findgerm/Machine.h"
#include "games/scenario/EditedLevel.h"
#include "games/scenario/MiniGameScenario.h"

using RunState = BaseGame::BaseGame::RunState;

namespace {

class GermLevel : public MiniGameScenario<FindGermGame::Game> {
public:
    explicit GermLevel(const std::string& level, uint64_t seed = 1) : MiniGameScenario(level, seed) {}

    engine::Node* Glass() const { return NodeAt("VirusCamera/Glass"); }
    FindGermGame::Machine* Machine() const { return game->_machine.Get(); }
    bool BarShown() const { return Machine()->objLoading->ActiveSelf(); }
    // Every germ but `keep` moved far from the glass's reach, so one germ is played alone.
    void Alone(FindGermGame::GermItem* keep) {
        // The other germs are moved, not removed, so the level still counts them and one burst
        // does not win it.
        std::vector<FindGermGame::GermItem*> germs;
        game->tfGerms->GetComponentsInChildren<FindGermGame::GermItem>(germs);
        for (FindGermGame::GermItem* germ : germs)
            if (germ != keep) germ->GetNode()->SetPosition({20, 20, 0});
    }
    // The germ put under the glass's middle, or far from it.
    void Under(FindGermGame::GermItem& germ, bool under) {
        // The glass's position is read once, at the call: a germ put under it does not follow if
        // the rig turns afterwards.
        germ.GetNode()->SetPosition(under ? Glass()->Position() : glm::vec3(-20, 20, 0));
    }
};

// The phase is DRAG even for the event given to OnTouchUp; which handler the test calls decides
// what the event means.
engine::PointerEventData Finger(glm::vec3 at) {
    engine::PointerEventData data;
    data.phase = engine::PointerPhase::DRAG;
    data.worldPosition = at;
    return data;
}

}  // namespace

TEST(FindGerm, TheBotBurstsEveryGermAndTheLevelIsWonHalfASecondAfterTheLastWithTheBarFilledOnTheWay) {
    for (const char* level : {"FindGerm_1", "FindGerm_2"})
        for (uint64_t seed : {1, 2}) {
            GermLevel run(level, seed);
            ASSERT_TRUE(run.Ready());
            const int germs = run.game->CompleteScore;
            ASSERT_GE(germs, 3) << level;
            ASSERT_TRUE(run.PlayBot());
            ASSERT_TRUE(run.SecondsUntil(90, [&] { return run.game->_score == germs; })) << level;
            EXPECT_EQ(run.game->runState, RunState::RUNNING);
            // Together with the next wait this brackets the half second: still running 0.45 s
            // after the last burst, won by 0.55 s.
            run.Seconds(0.45f);
            EXPECT_EQ(run.game->runState, RunState::RUNNING);
            EXPECT_EQ(run.PlayUntilEnd(0.1f), RunState::WIN) << level;
            ASSERT_EQ(run.host->bars.size(), static_cast<size_t>(germs));
            // One progress report per germ, in order: with three germs 1/3, 2/3 and 1.
            for (int i = 0; i < germs; ++i) EXPECT_FLOAT_EQ(run.host->bars[i], static_cast<float>(i + 1) / germs);
        }
}

TEST(FindGerm, TimeUnderTheGlassAddsUpOverVisitsAndTheMachineShowsItOnlyWhileAGermIsUnder) {
    GermLevel run("FindGerm_1");  // each germ bursts after 1 s under the glass
    ASSERT_TRUE(run.Ready());
    FindGermGame::GermItem* germ = run.ComponentAt<FindGermGame::GermItem>("Germs/Germ1");
    ASSERT_NE(germ, nullptr);
    run.Alone(germ);
    run.Under(*germ, false);
    run.Frames(3);
    EXPECT_FALSE(run.BarShown());

    run.Under(*germ, true);
    run.Seconds(0.6f);
    EXPECT_TRUE(germ->isCheck);
    EXPECT_TRUE(run.BarShown());
    EXPECT_NEAR(germ->currentTime, 0.6f, 0.04f);
    const float startX = run.Machine()->startX;
    // The bar slides from startX to 0 as the time goes from 0 to 1 s; at 0.6 s it stands at 0.4 *
    // startX. The time serves directly as the fraction because this level's germs need exactly 1
    // s.
    EXPECT_NEAR(run.Machine()->tfMoving->LocalPosition().x, startX - startX * germ->currentTime, 0.02f);

    run.Under(*germ, false);
    run.Seconds(2);
    EXPECT_FALSE(germ->isCheck);
    EXPECT_FALSE(run.BarShown());
    EXPECT_NEAR(germ->currentTime, 0.6f, 0.04f) << "the time is kept out of the glass";

    run.Under(*germ, true);
    // 0.6 s kept from the first visit plus 0.3 s makes 0.9 s, just short of the burst; the 0.25 s
    // further on passes 1 s.
    run.Seconds(0.3f);
    EXPECT_FALSE(germ->isDeath);
    // Taken while the germ still exists, because the raw pointer must not be used once the burst
    // has removed the node; the reference then reads as empty.
    engine::Ref<FindGermGame::GermItem> alive(germ);
    run.Seconds(0.25f);
    EXPECT_FALSE(alive) << "burst after 0.4 s more, and its node is gone";
    EXPECT_EQ(run.game->_score, 1);
    EXPECT_TRUE(run.NodeAt("Germs/Burst")->ActiveSelf()) << "its burst stays behind under the germs' parent";
    run.Frames(2);
    EXPECT_FALSE(run.BarShown());
    EXPECT_EQ(run.game->runState, RunState::RUNNING);
}

TEST(FindGerm, DraggingFarNeverTurnsTheRigPastItsLimitsAndAFreshDragDoesNotJump) {
    const struct {
        glm::vec2 stroke;
        // Strokes of 100 run into the limits: yaw 6 either way (354 is -6), pitch -14 (346) upward
        // and 4.7 downward. The last stroke stays inside them and shows the rate, 5 degrees a unit
        // with the vertical reversed: 0.4 across gives yaw 2, -0.2 gives pitch 1.
        float pitch, yaw;  // as the rig reads them, degrees in [0, 360)
    } strokes[] = {
        {{100, 0}, 0, 6}, {{-100, 0}, 0, 354}, {{0, 100}, 346, 0}, {{0, -100}, 4.7f, 0}, {{100, 100}, 346, 6},
        {{0.4f, -0.2f}, 1, 2},
    };
    for (const auto& s : strokes) {
        GermLevel run("FindGerm_1");
        ASSERT_TRUE(run.Ready());
        engine::Node* rig = run.game->tfVirusCamera.Get();
        for (int step = 0; step <= 10; ++step) {
            // Eleven points make ten equal moves that add up to the stroke; the 0.1 offset is in
            // every point and cancels out.
            const engine::PointerEventData at = Finger(glm::vec3(s.stroke * (step / 10.0f), 0) + glm::vec3(0.1f, 0.1f, 0));
            run.game->OnDrag(&at);
        }
        const glm::vec3 angles = rig->LocalEulerAngles();
        // Adding 360 first brings a negative angle into the table's range: -14 becomes 346, while
        // 6 stays 6.
        EXPECT_NEAR(std::fmod(angles.x + 360, 360), s.pitch, 0.01f) << s.stroke.x << ", " << s.stroke.y;
        EXPECT_NEAR(std::fmod(angles.y + 360, 360), s.yaw, 0.01f) << s.stroke.x << ", " << s.stroke.y;

        // The release separates the two drags; without it the distant point below would count as
        // one more move of the same stroke.
        const engine::PointerEventData up = Finger({0, 0, 0});
        run.game->OnTouchUp(&up);
        const engine::PointerEventData far = Finger({-30, 40, 0});
        run.game->OnDrag(&far);  // a new press far away: its first point only sets where it starts
        EXPECT_NEAR(glm::distance(rig->LocalEulerAngles(), angles), 0, 0.01f) << "a fresh drag jumped";
    }
}

TEST(FindGerm, ALevelWithoutItsRigOrGermsIsALoadErrorNamingTheNode) {
    const auto without = [](const char* field) {
        // The returned edit outlives this call, so it captures the field name by value; the names
        // passed are string literals, which stay valid.
        return [field](nlohmann::json& scene) {
            EditedLevel::Component(EditedLevel::Node(scene["nodes"], "Game"), "FindGermGame.Game")["fields"].erase(field);
        };
    };
    ExpectLoadFaults("FindGerm_1", {
        {"no rig", without("tfVirusCamera"), "Scenes/FindGerm_1.json: node \"Game\" (FindGermGame.Game): tfVirusCamera"},
        {"no germs", without("tfGerms"), "Scenes/FindGerm_1.json: node \"Game\" (FindGermGame.Game): tfGerms"},
    });
}
