#pragma once
// One headless play of a level from data/, set up as the launcher sets it up: the level scene is loaded
// into a fresh world with the launcher's systems, its game gets its first frame and is begun, and the
// world then ticks at the launcher's 1/60 s frame while a finger plays it. GameT is the mini-game's
// Game class; a level whose game is of another kind fails the test that loads it.
//
// Each mini-game's scenario derives from it and adds its own look-ups (LevelScenario for pull-the-pin
// levels adds its bot of steps); PlayBot plays the bot the game registered, as the autoplay does.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/camera/Screen.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "framework/game/BaseGame.h"
#include "framework/game/LevelBots.h"

template <class GameT>
class ScenarioWorld {
public:
    static constexpr float FRAME = 1.0f / 60;

    using RunState = BaseGame::BaseGame::RunState;

    // seed: the world's random source. framesBefore: empty frames the world runs before the level loads,
    // as the launcher's world has run its boot frames; the fixed physics step then falls at another
    // phase of the frames.
    explicit ScenarioWorld(const std::string& levelName, uint64_t seed = 1, int framesBefore = 0)
        : world(seed), name(levelName) {
        scenes = world.AddSystem(std::make_unique<engine::SceneManager>(world, GAME_DATA_DIR));
        input = world.AddSystem(std::make_unique<engine::InputSystem>(world));
        world.AddSystem(std::make_unique<engine::Screen>());
        world.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::SilentAudioBackend>()));
        seat = world.AddSystem(std::make_unique<Seat>());
        for (int i = 0; i < framesBefore; ++i) world.Tick(FRAME);
        std::string error;
        level = scenes->LoadScene(levelName, &error);
        EXPECT_NE(level, nullptr) << error;
        game = level ? level->FindComponent<GameT>() : nullptr;
        EXPECT_NE(game, nullptr) << levelName << " has no game of the expected kind";
        if (!game) return;
        Frames(1);  // the game's first frame, as in the launcher
        game->BeginGame(false);
        beganFrame = world.GetTime().frameCount;
    }

    bool Ready() const { return game != nullptr; }
    const std::string& Name() const { return name; }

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
    // Ticks until pred holds, at most maxSeconds; whether it did.
    template <class Pred>
    bool SecondsUntil(float maxSeconds, Pred pred) {
        const int limit = static_cast<int>(maxSeconds / FRAME + 0.5f);
        for (int i = 0; i < limit && !pred(); ++i) Frames(1);
        return pred();
    }
    // Frames from the level's start to its end; -1 while it runs.
    long FramesToEnd() const { return endFrame < 0 ? -1 : endFrame - beganFrame; }
    float SecondsPlayed() const { return (world.GetTime().frameCount - beganFrame) * FRAME; }

    // The level's own bot, as the headless autoplay makes it, playing from the next frame.
    bool PlayLevelBot() {
        std::string error;
        std::unique_ptr<engine::WorldSystem> bot = game ? BaseGame::LevelBots::Make(world, *game, name, error) : nullptr;
        EXPECT_NE(bot, nullptr) << error;
        if (!bot) return false;
        world.AddSystem(std::move(bot));
        return true;
    }

    // Touches queued for the finger, from the next frame.
    engine::ScriptedInput& Finger() { return input->Script(0); }
    // The middle of the screen, where a joystick press goes.
    glm::vec2 Middle() const { return engine::Screen::SizeOf(&world) * 0.5f; }

    // The bot the level's game registered, as the autoplay makes it, from the next frame on; whether
    // there is one.
    bool PlayBot() {
        std::string error;
        std::unique_ptr<engine::WorldSystem> bot =
            game ? BaseGame::LevelBots::Make(world, *game, name, error) : nullptr;
        EXPECT_NE(bot, nullptr) << error;
        seat->bot = std::move(bot);
        return seat->bot != nullptr;
    }
    // The bot stops deciding; a finger it holds stays where it is.
    void StopBot() { seat->bot.reset(); }

    engine::Node* NodeAt(const std::string& path) const {
        engine::Node* node = level ? level->FindNode(path) : nullptr;
        EXPECT_NE(node, nullptr) << name << " has no node " << path;
        return node;
    }
    template <class T>
    T* ComponentAt(const std::string& path) const {
        engine::Node* node = NodeAt(path);
        return node ? node->GetComponent<T>() : nullptr;
    }

    engine::World world;
    engine::SceneManager* scenes = nullptr;
    engine::InputSystem* input = nullptr;
    engine::Scene* level = nullptr;
    GameT* game = nullptr;

private:
    // Where the bot plays from: the world keeps its systems for good, so the bot sits in one of them.
    struct Seat : engine::WorldSystem {
        void OnFrameBegin(engine::World& w) override {
            if (bot) bot->OnFrameBegin(w);
        }
        std::unique_ptr<engine::WorldSystem> bot;
    };

    Seat* seat = nullptr;
    std::string name;
    long beganFrame = 0;
    long endFrame = -1;
};

// Enumeration values by name in failure messages, for enums with EnumNames.
template <class State>
void PrintStateName(State state, std::ostream* out) {
    for (const auto& [label, value] : EnumNames(state))
        if (value == static_cast<int>(state)) {
            *out << label;
            return;
        }
    *out << static_cast<int>(state);
}

namespace BaseGame {
inline void PrintTo(BaseGame::RunState state, std::ostream* out) {
    static const char* const NAMES[] = {"IDLE", "RUNNING", "WIN", "LOSE", "PAUSE"};
    const int index = static_cast<int>(state) + 2;
    *out << (index >= 0 && index < 5 ? NAMES[index] : "?");
}
}  // namespace BaseGame
