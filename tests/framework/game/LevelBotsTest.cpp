/*
 * Checks how a level's bot is found by the class of the game that runs the level. A factory is
 * registered for TestMiniGame::Game at file scope, before the test body runs, and Make then asks
 * it for a bot by level name. A nullptr from Make comes with an error text that names the level.
 */
#include "framework/game/LevelBots.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "framework/game/TestMiniGame.h"
#include "support/CapturedLog.h"

namespace {

// The test game's bot plays nothing unless a level is called "Playable".
std::unique_ptr<engine::WorldSystem> MakeTestBot(engine::World&, BaseGame::BaseGame&, const std::string& level,
                                                 std::string&) {
    return level == "Playable" ? std::make_unique<engine::WorldSystem>() : nullptr;
}

}  // namespace

FRAMEWORK_REGISTER_LEVEL_BOT(TestMiniGame::Game, MakeTestBot)

TEST(LevelBots, AGameFindsTheBotOfItsOwnClassAndEveryRefusalSaysWhy) {
    struct Unplayed : TestMiniGame::Game {};
    engine::World world;
    engine::Scene* scene = world.CreateScene("Level");
    auto* game = scene->CreateNode("Game")->AddComponent<TestMiniGame::Game>();
    std::string error;
    EXPECT_NE(BaseGame::LevelBots::Make(world, *game, "Playable", error), nullptr);
    EXPECT_EQ(error, "");

    EXPECT_EQ(BaseGame::LevelBots::Make(world, *game, "Empty", error), nullptr);
    EXPECT_EQ(error, "the bot of level \"Empty\" found nothing to play");

    auto* other = scene->CreateNode("Other")->AddComponent<Unplayed>();
    // Still holds the text of the "Empty" refusal, so it is emptied to show that the next message
    // is written anew.
    error.clear();
    EXPECT_EQ(BaseGame::LevelBots::Make(world, *other, "Playable", error), nullptr) << "a derived class has no bot of its own";
    EXPECT_EQ(error, "no bot plays the game of level \"Playable\"");

    // The capture has to exist before the second Register, whose refusal shows in the log as well
    // as in the result.
    CapturedLog log;
    EXPECT_FALSE(BaseGame::LevelBots::Register(typeid(TestMiniGame::Game), MakeTestBot));
    EXPECT_TRUE(log.Contains("a second level bot"));
}
