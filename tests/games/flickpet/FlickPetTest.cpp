/*
 * Plays the feeding levels headless and checks loading, scoring, winning and load errors.
 * FlickLevel adds a flick, a count of the foods out of the sling and the world's gravity to the
 * scenario the tests drive. The bot test plays whole levels; the others flick by hand, or call
 * OnCollisionEnter3D and OnScore directly so that the result does not hang on aim. Ready() is
 * asserted before run.game is used, since the tests read its fields without a null check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/physics3d/Collision3D.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "games/flickpet/FoodItem.h"
#include "games/flickpet/Game.h"
#include "games/flickpet/ToiletItem.h"
#include "games/scenario/EditedLevel.h"
#include "games/scenario/MiniGameScenario.h"

using FlickPetGame::FOODTYPE;
using RunState = BaseGame::BaseGame::RunState;

namespace {

class FlickLevel : public MiniGameScenario<FlickPetGame::Game> {
public:
    explicit FlickLevel(const std::string& level, uint64_t seed = 1) : MiniGameScenario(level, seed) {}

    // A press and a release straight ahead of the sling.
    void Flick() { Finger().Press({0, 0, 0}).Wait(2).Release(); }
    // Foods in flight or lying about (not in the sling).
    int Loose() const {
        std::vector<FlickPetGame::FoodItem*> foods;
        // Having no parent is the whole test: a food in the sling hangs under another node, so it
        // is found here but not counted.
        world.FindComponents<FlickPetGame::FoodItem>(foods);
        int loose = 0;
        for (const FlickPetGame::FoodItem* food : foods)
            if (food->GetNode()->Parent() == nullptr) ++loose;
        return loose;
    }
    glm::vec3 Gravity() { return engine::Physics3DWorld::Of(world).Gravity(); }
};

}  // namespace

TEST(FlickPet, TheBotFeedsThePetsThreeTimesAndWinsWithAStarAndTheBarForEachPoint) {
    for (const char* level : {"FlickPet_1", "FlickPet_2"})
        for (uint64_t seed : {1, 2, 3}) {
            FlickLevel run(level, seed);
            ASSERT_TRUE(run.Ready());
            ASSERT_TRUE(run.PlayBot());
            EXPECT_EQ(run.PlayUntilEnd(60), RunState::WIN) << level << " seed " << seed;
            EXPECT_EQ(run.host->moneyEffects, 3) << level;
            // ElementsAre fixes the number and order as well: one call per point with the score
            // over 3, and none after the full bar.
            EXPECT_THAT(run.host->bars, testing::ElementsAre(1.0f / 3, 2.0f / 3, 1.0f)) << level;
            for (const auto& star : run.game->_stars) EXPECT_TRUE(star->IsInState("Lit")) << level;
            EXPECT_FALSE(run.game->tfFood->ActiveSelf()) << "the food holder is hidden once won";
        }
}

TEST(FlickPet, AReleaseShootsOnlyAFoodThatHasFinishedLoading) {
    FlickLevel run("FlickPet_1");
    ASSERT_TRUE(run.Ready());
    run.Flick();  // before the first food is in the sling
    // 0.3 s is still inside the 0.6 s load, so canShoot has to be false here too.
    run.Seconds(0.3f);
    EXPECT_EQ(run.Loose(), 0);
    EXPECT_FALSE(run.game->canShoot);
    ASSERT_TRUE(run.SecondsUntil(1, [&] { return run.game->canShoot; }));
    // Counted from the level's start, so the 0.3 s already waited is part of the 0.6.
    EXPECT_NEAR(run.SecondsPlayed(), 0.6f, 0.05f) << "half a second, then a tenth to settle in the sling";

    run.Flick();
    ASSERT_TRUE(run.SecondsUntil(0.2f, [&] { return run.Loose() == 1; }));
    run.Flick();  // while the next one loads
    run.Seconds(0.2f);
    EXPECT_EQ(run.Loose(), 1) << "nothing was loaded to shoot";
    ASSERT_TRUE(run.SecondsUntil(1, [&] { return run.game->canShoot; }));
    run.Flick();
    // A score also passes: if a food has reached the toilet, the loose count need not get to two.
    EXPECT_TRUE(run.SecondsUntil(0.2f, [&] { return run.Loose() == 2 || run.game->_score > 0; }))
        << "the first release after loading shoots";
}

TEST(FlickPet, AToiletScoresOnlyFoodForItsPetAndEachFoodOnce) {
    FlickLevel run("FlickPet_2");  // a dog's toilet that moves and a cat's that stays
    ASSERT_TRUE(run.Ready());
    auto* cat = run.ComponentAt<FlickPetGame::ToiletItem>("CatToilet");
    ASSERT_NE(cat, nullptr);
    // Hands the cat's toilet a contact built by hand, with no flight or physics step. Each call
    // makes a new food, so only the two enters within one call repeat the same one.
    const auto land = [&](FOODTYPE type) {
        engine::Node* node = run.level->CreateNode("Food");
        auto* food = node->AddComponent<FlickPetGame::FoodItem>();
        food->type = type;
        engine::Collision3D contact;
        contact.node = node;
        cat->OnCollisionEnter3D(contact);
        cat->OnCollisionEnter3D(contact);  // it bounces
        return food;
    };
    land(FOODTYPE::DOG);
    EXPECT_EQ(run.game->_score, 0) << "a bone in the cat's toilet";
    land(FOODTYPE::CAT);
    EXPECT_EQ(run.game->_score, 1) << "a fish that bounced in it counts once";
    EXPECT_EQ(run.game->lPos, 1) << "the moving toilet went on";
}

TEST(FlickPet, TheThirdPointWinsOneSecondLaterAndLeavingTheLevelGivesTheWorldItsGravityBack) {
    FlickLevel run("FlickPet_1");
    ASSERT_TRUE(run.Ready());
    // The reference comes from a separate physics world, because the one being played already has
    // its gravity multiplied by the game's power.
    const glm::vec3 before = engine::Physics3DWorld(glm::vec3(0, -9.81f, 0)).Gravity();
    EXPECT_NEAR(run.Gravity().y, before.y * run.game->power, 1e-4f);
    for (int point = 0; point < 3; ++point) {
        run.game->OnScore(1);
        run.Frames(1);
        EXPECT_TRUE(run.game->_stars[point]->IsInState("Lit")) << "point " << point + 1;
        // Stops at the second point, where point + 1 is 2; going on would read _stars[3].
        if (point < 2) {
            EXPECT_FALSE(run.game->_stars[point + 1]->IsInState("Lit"));
        }
    }
    EXPECT_TRUE(run.game->isWin);
    EXPECT_FALSE(run.game->tfFood->ActiveSelf());
    // isWin is set at once but the run state is not: RUNNING after 0.9 s and WIN within 0.2 s more
    // put the win about one second after the point.
    run.Seconds(0.9f);
    EXPECT_EQ(run.game->runState, RunState::RUNNING);
    EXPECT_EQ(run.PlayUntilEnd(0.2f), RunState::WIN);

    run.world.Destroy(run.game->GetNode());
    run.game = nullptr;  // the scenario looks at it no more
    run.Frames(1);
    EXPECT_NEAR(run.Gravity().y, before.y, 1e-4f);
}

TEST(FlickPet, ALevelWithoutFoodOrToiletIsALoadErrorNamingTheNode) {
    // Makes an edit that erases one field of the game's component from the scene's JSON. The inner
    // lambda copies only the pointer, which stays valid because the names passed are string
    // literals.
    const auto without = [](const char* field) {
        return [field](nlohmann::json& scene) {
            EditedLevel::Component(EditedLevel::Node(scene["nodes"], "Game"), "FlickPetGame.Game")["fields"].erase(field);
        };
    };
    ExpectLoadFaults("FlickPet_1", {
        {"no food", without("foodTemplates"), "node \"Game\" (FlickPetGame.Game): foodTemplates: no food to load"},
        {"no toilet", without("tfToilet"), "node \"Game\" (FlickPetGame.Game): tfToilet"},
    });
}
