/*
 * Plays the sort levels headless and checks the queue's rules: who stands at the front, which side
 * is open, when a person is checked, and when the money effect comes. The tests go through one
 * fixture that turns strokes into finger input and reads the answer from the game's own fields.
 * Strokes are only queued, so a test has to tick the world before it looks for their effect. Waits
 * are counted in frames of 1/60 s, and time limits sit a little above or below the interval they
 * test. The last test plays nothing and compares load errors of edited levels.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "framework/helpers/CameraShake.h"
#include "games/scenario/EditedLevel.h"
#include "games/scenario/MiniGameScenario.h"
#include "games/sort/CharacterItem.h"
#include "games/sort/Game.h"
#include "games/sort/SmallEmoji.h"
#include "games/sort/ToiletItem.h"

using RunState = BaseGame::BaseGame::RunState;

namespace {

// The helpers dereference game without a check, so a test asserts Ready() before it calls them.
class SortLevel : public MiniGameScenario<SortGame::Game> {
public:
    explicit SortLevel(const std::string& level, uint64_t seed = 1) : MiniGameScenario(level, seed) {}

    // A finger's stroke of dx world units along x on the touch plane (side 1: rightward).
    void Swipe(float dx) { Finger().Press({0, 1, 0}).DragTo({dx, 1, 0}, 6).Release(); }
    // The side (1 right, -1 left) whose toilet the front person needs.
    int RightSide() const { return game->toilet1->_type == game->Front()->_type ? 1 : -1; }
    bool SignShown(const SortGame::CharacterItem& person) const { return person._emoji->GetNode()->ActiveSelf(); }
    bool Shaking() const { return game->_shake->isShaking; }
    // Plays until the front person has stepped up and shows the sign.
    SortGame::CharacterItem* UntilReady() {
        // Front() is tested for null first because the queue may have nobody at its front. The
        // condition is read before each tick, so no time passes if the person is ready already.
        // After 5 s the result is whoever is at the front, or null.
        SecondsUntil(5, [this] { return game->Front() && game->Front()->isReady && SignShown(*game->Front()); });
        return game->Front();
    }
};

}  // namespace

TEST(Sort, TheBotSortsEveryoneOfEachLevelAndWinsWithAMoneyEffectPerPerson) {
    for (const char* level : {"Sort_1", "Sort_2"})
        for (uint64_t seed : {1, 2, 3}) {
            SortLevel run(level, seed);
            ASSERT_TRUE(run.Ready());
            // Counted before the play, as the number of effects expected at the end.
            const int people = static_cast<int>(run.game->_listChars.size());
            ASSERT_TRUE(run.PlayBot());
            EXPECT_EQ(run.PlayUntilEnd(90), RunState::WIN) << level << " seed " << seed;
            EXPECT_EQ(run.host->moneyEffects, people) << level;
            EXPECT_TRUE(run.game->_charAnimator->IsInState("Victory")) << level;
            // The absolute value accepts both toilets, at local x 1.5 and -1.5.
            for (const auto& person : run.game->_listChars)
                EXPECT_NEAR(std::abs(person->GetNode()->LocalPosition().x), 1.5f, 1e-3f) << "everyone went into a toilet";
        }
}

TEST(Sort, TheFirstPersonWaitsForTheSwipeHoweverLongAndTheCheckComesOneSecondAfterIt) {
    SortLevel run("Sort_1");
    ASSERT_TRUE(run.Ready());
    SortGame::CharacterItem* first = run.UntilReady();
    ASSERT_NE(first, nullptr);
    run.Seconds(20);
    EXPECT_EQ(run.game->Front(), first);
    EXPECT_TRUE(run.SignShown(*first));

    run.Swipe(static_cast<float>(run.RightSide()));
    // The second is measured from the frame the side opens, not from the queued stroke: 54 frames
    // later the sign still shows, and after 12 more, at 66, the check at about 60 has passed.
    ASSERT_TRUE(run.SecondsUntil(1, [&] { return run.game->OpenRight() != 0; }));
    run.Seconds(0.9f);
    EXPECT_TRUE(run.SignShown(*first)) << "not checked yet";
    run.Seconds(0.2f);
    EXPECT_FALSE(run.SignShown(*first)) << "checked right: the person walks off";
    EXPECT_EQ(run.game->runState, RunState::RUNNING);
}

TEST(Sort, AWrongSideShakesAndIsCheckedAgainEveryTwoSecondsUntilTheSwipeMendsIt) {
    SortLevel run("Sort_1");
    ASSERT_TRUE(run.Ready());
    SortGame::CharacterItem* first = run.UntilReady();
    ASSERT_NE(first, nullptr);
    run.Swipe(static_cast<float>(-run.RightSide()));
    ASSERT_TRUE(run.SecondsUntil(1.5f, [&] { return run.Shaking(); })) << "wrong: the camera shakes";
    for (int check = 0; check < 3; ++check) {
        // The running shake has to end first, or the next wait would return at once on the same
        // shake.
        ASSERT_TRUE(run.SecondsUntil(1, [&] { return !run.Shaking(); }));
        EXPECT_TRUE(run.SecondsUntil(2.1f, [&] { return run.Shaking(); })) << "check " << check + 2;
        EXPECT_EQ(run.game->Front(), first);
        EXPECT_TRUE(run.SignShown(*first));
    }
    EXPECT_EQ(run.game->runState, RunState::RUNNING) << "a wrong side never loses";
    run.Swipe(static_cast<float>(run.RightSide()));
    EXPECT_TRUE(run.SecondsUntil(2.1f, [&] { return !run.SignShown(*first); }));
    // The sign goes before the money comes: no effect yet on this frame, one within the next 36.
    EXPECT_EQ(run.host->moneyEffects, 0);
    run.Seconds(0.6f);
    EXPECT_EQ(run.host->moneyEffects, 1);
}

TEST(Sort, OnlyAStrokeLongerThanTheSwipeDistanceChoosesASideByItsDirection) {
    const struct {
        float dx;
        int side;
    } strokes[] = {{0.01f, 0}, {-0.015f, 0}, {0.05f, 1}, {-0.05f, -1}, {2, 1}, {-2, -1}};
    for (const auto& stroke : strokes) {
        // A fresh level for each stroke, because a chosen side stays and would hide a stroke that
        // chose nothing.
        SortLevel run("Sort_1");
        ASSERT_TRUE(run.Ready());
        ASSERT_NE(run.UntilReady(), nullptr);
        run.Swipe(stroke.dx);
        run.Frames(10);
        EXPECT_EQ(run.game->OpenRight(), stroke.side) << "stroke of " << stroke.dx;
    }
}

TEST(Sort, TheSideStandsForTheNextPersonSwipesDuringTheWalkOffAreIgnoredAndOneWithinTheSecondDecides) {
    SortLevel run("Sort_1");  // boy, girl, girl, boy; boys on the right
    ASSERT_TRUE(run.Ready());
    SortGame::CharacterItem* first = run.UntilReady();
    ASSERT_NE(first, nullptr);
    run.Swipe(1);
    ASSERT_TRUE(run.SecondsUntil(1.5f, [&] { return !run.SignShown(*first); }));
    run.Swipe(-1);  // while the boy walks off
    run.Frames(10);
    EXPECT_EQ(run.game->OpenRight(), 1);

    // The first person's sign is already hidden, so this wait passes over him until the next one
    // shows hers.
    SortGame::CharacterItem* girl = run.UntilReady();
    ASSERT_NE(girl, first);
    EXPECT_EQ(run.game->OpenRight(), 1) << "the side was not reset";
    // 24 frames, then the swipe, then 42 make 66, just past the check at 60. Had the swipe
    // restarted the second, the check would fall after frame 84 and her sign would still show.
    run.Seconds(0.4f);
    run.Swipe(-1);
    run.Seconds(0.7f);
    EXPECT_FALSE(run.SignShown(*girl)) << "checked one second after she stepped up, on the side swiped";
    EXPECT_FALSE(run.Shaking());
}

TEST(Sort, APersonDestroyedOutrightLeavesTheQueueAndTheRestArePlayedToTheWin) {
    SortLevel run("Sort_2");
    ASSERT_TRUE(run.Ready());
    const int people = static_cast<int>(run.game->_listChars.size());
    SortGame::CharacterItem* first = run.UntilReady();
    ASSERT_NE(first, nullptr);
    run.world.Destroy(run.NodeAt("Players/Person3"));  // waiting further back
    run.world.Destroy(first->GetNode());                // at the front, waiting for the swipe
    run.Frames(1);
    ASSERT_TRUE(run.PlayBot());
    EXPECT_EQ(run.PlayUntilEnd(90), RunState::WIN);
    // The two destroyed people bring no money effect, and the count was taken before they went.
    EXPECT_EQ(run.host->moneyEffects, people - 2);
}

TEST(Sort, LevelDataTheQueueCannotPlayIsALoadErrorNamingTheNode) {
    // Each case holds a label, an edit of the level's JSON, and the error text expected from
    // loading it.
    ExpectLoadFaults("Sort_1", {
        {"a toilet with two signs",
         [](nlohmann::json& scene) {
             EditedLevel::Node(EditedLevel::Node(scene["nodes"], "Level")["children"], "RightToilet")["overrides"]["toilet"]
                            ["_sprites"] = {"Art/SignMen", "Art/SignWomen"};
         },
         "node \"Level/RightToilet\" (SortGame.ToiletItem): _sprites: a sign for each of BOY, GIRL and ANIMAL is needed, 2 given"},
        {"a bubble with one sign",
         [](nlohmann::json& scene) {
             // The edit is made on Person2, but the error names its child Sign, where the
             // component sits.
             EditedLevel::Node(EditedLevel::Node(scene["nodes"], "Players")["children"], "Person2")["overrides"]["small"]
                            ["_listEmoji"] = {"Art/SignMen"};
         },
         "node \"Players/Person2/Sign\" (SortGame.SmallEmoji): _listEmoji: a sign for each of BOY, GIRL and ANIMAL is needed, 1 given"},
        {"no queue",
         [](nlohmann::json& scene) {
             EditedLevel::Component(EditedLevel::Node(scene["nodes"], "Game"), "SortGame.Game")["fields"].erase("tfPlayers");
         },
         "node \"Game\" (SortGame.Game): tfPlayers"},
    });
}
