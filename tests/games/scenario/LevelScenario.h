#pragma once
// One headless play of a pull-the-pin level from data/, set up as the launcher sets it up: the level
// scene is loaded into a fresh world with the launcher's systems, its game gets its first frame and is
// begun, and the world then ticks at the launcher's 1/60 s frame while a finger (the level's bot
// solution, a solution written in the test, or touches queued at world points) plays it.
//
//   LevelScenario run("PullPin02");
//   run.Play({{.pin = "Pins/Lift"}});
//   run.Seconds(0.6f);
//   EXPECT_EQ(run.PinAt("Pins/Lift")->state, Pin::STATE::ACTIVE);
//
// framesBefore lets the world run that many empty frames before the level loads, as the launcher's
// world has run its boot frames: the fixed physics step then falls at another phase of the frames,
// which a level whose solution only just works does not survive.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/camera/Screen.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "games/pullpin/Character.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/Pin.h"
#include "games/pullpin/bot/LevelBot.h"
#include "support/RunStateNames.h"

class LevelScenario {
public:
    static constexpr float FRAME = 1.0f / 60;

    using RunState = BaseGame::BaseGame::RunState;

    // seed: the world's random source (what a spawner picks, for one). framesBefore: empty frames the
    // world runs before the level loads.
    explicit LevelScenario(const std::string& levelName, uint64_t seed = 1, int framesBefore = 0)
        : world(seed), name(levelName) {
        scenes = world.AddSystem(std::make_unique<engine::SceneManager>(world, GAME_DATA_DIR));
        input = world.AddSystem(std::make_unique<engine::InputSystem>(world));
        world.AddSystem(std::make_unique<engine::Screen>());
        world.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::SilentAudioBackend>()));
        for (int i = 0; i < framesBefore; ++i) world.Tick(FRAME);
        std::string error;
        level = scenes->LoadScene(levelName, &error);
        EXPECT_NE(level, nullptr) << error;
        game = level ? level->FindComponent<PullThePinGame::Game>() : nullptr;
        EXPECT_NE(game, nullptr) << levelName << " has no pull-the-pin game";
        if (!game) return;
        Frames(1);  // the game's first frame, as in the launcher
        game->BeginGame(false);
        beganFrame = world.GetTime().frameCount;
    }

    bool Ready() const { return game != nullptr; }

    // Ticks n frames; the frame on which the game ended is kept.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Tick(FRAME);
            if (game && game->HasEnd() && endFrame < 0) endFrame = world.GetTime().frameCount;
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s / FRAME + 0.5f)); }

    // Ticks until the game ends, at most maxSeconds; its run state then.
    RunState PlayUntilEnd(float maxSeconds) {
        const int limit = static_cast<int>(maxSeconds / FRAME + 0.5f);
        for (int i = 0; i < limit && game && !game->HasEnd(); ++i) Frames(1);
        return game ? game->runState : RunState::IDLE;
    }
    // Frames from the level's start to its end; -1 while it runs.
    long FramesToEnd() const { return endFrame < 0 ? -1 : endFrame - beganFrame; }
    float SecondsPlayed() const { return (world.GetTime().frameCount - beganFrame) * FRAME; }

    // Plays steps from the next frame on, as the bot does, beside any bot already playing.
    PullThePinGame::LevelBot& Play(std::vector<PullThePinGame::BotStep> steps) {
        return *world.AddSystem(std::make_unique<PullThePinGame::LevelBot>(name, std::move(steps)));
    }
    // The level's own solution from data/Bots.
    PullThePinGame::LevelBot* PlaySolution() {
        std::string error;
        const PullThePinGame::BotSolution* solution = PullThePinGame::LevelBot::FindSolution(world, name, error);
        EXPECT_NE(solution, nullptr) << error;
        return solution ? &Play(solution->steps) : nullptr;
    }
    // Touches queued at world points for the finger, from the next frame.
    engine::ScriptedInput& Finger() { return input->Script(0); }

    engine::Node* NodeAt(const std::string& path) const {
        engine::Node* node = level ? level->FindNode(path) : nullptr;
        EXPECT_NE(node, nullptr) << name << " has no node " << path;
        return node;
    }
    PullThePinGame::Pin* PinAt(const std::string& path) const {
        engine::Node* node = NodeAt(path);
        return node ? node->GetComponent<PullThePinGame::Pin>() : nullptr;
    }
    PullThePinGame::Character* CharacterAt(const std::string& path) const {
        engine::Node* node = NodeAt(path);
        return node ? node->GetComponent<PullThePinGame::Character>() : nullptr;
    }

    engine::World world;
    engine::SceneManager* scenes = nullptr;
    engine::InputSystem* input = nullptr;
    engine::Scene* level = nullptr;
    PullThePinGame::Game* game = nullptr;

private:
    std::string name;
    long beganFrame = 0;
    long endFrame = -1;
};

// States by name in failure messages.
namespace PullThePinGame {
template <class State>
void PrintStateName(State state, std::ostream* out) {
    for (const auto& [label, value] : EnumNames(state))
        if (value == static_cast<int>(state)) {
            *out << label;
            return;
        }
    *out << static_cast<int>(state);
}
inline void PrintTo(Pin::STATE state, std::ostream* out) { PrintStateName(state, out); }
inline void PrintTo(Character::STATE state, std::ostream* out) { PrintStateName(state, out); }
}  // namespace PullThePinGame
