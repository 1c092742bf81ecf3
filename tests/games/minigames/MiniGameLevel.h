#pragma once
// One headless play of a mini-game level from data/, set up as the launcher sets it up: the level scene
// is loaded into a fresh world with the launcher's systems, its game gets its first frame and is begun
// with a stand-in level host that records what the game asks of it, and the world then ticks at the
// launcher's 1/60 s frame while a finger (the level's own bot, or touches queued in the test) plays it.
//
//   MiniGameLevel run("Sort_1");
//   run.PlayBot();
//   EXPECT_EQ(run.PlayUntilEnd(60), RunState::WIN);
//   EXPECT_EQ(run.host->bars.back(), 1);
//
// LoadError() tells why a level did not load (a scene whose data its components refuse).
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "framework/game/BaseGame.h"
#include "framework/game/GameHost.h"
#include "framework/game/LevelBots.h"
#include "support/RunStateNames.h"

class MiniGameLevel {
public:
    static constexpr float FRAME = 1.0f / 60;
    using RunState = BaseGame::BaseGame::RunState;

    // What the game asked of its host, in order.
    struct Host : engine::Component, BaseGame::GameHost {
        std::vector<float> bars;
        int moneyEffects = 0;
        std::vector<std::pair<int, int>> numbers;
        void FillBar(float percentage) override { bars.push_back(percentage); }
        void OnAddingMoneyEffect(int) override { ++moneyEffects; }
        void OnUpdateNumber(int number, int total) override { numbers.emplace_back(number, total); }
        bool IsHUDVisible() const override { return true; }
    };

    // dataRoot: where the level and everything it names are read from (a scratch copy of data/ with a
    // scene changed, for load errors).
    explicit MiniGameLevel(const std::string& levelName, uint64_t seed = 1, std::string dataRoot = GAME_DATA_DIR)
        : world(seed), name(levelName) {
        scenes = world.AddSystem(std::make_unique<engine::SceneManager>(world, dataRoot));
        input = world.AddSystem(std::make_unique<engine::InputSystem>(world));
        world.AddSystem(std::make_unique<engine::Screen>());
        world.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::SilentAudioBackend>()));
        host = world.CreateScene("App")->CreateNode("Host")->AddComponent<Host>();
        level = scenes->LoadScene(levelName, &loadError);
        game = level ? level->FindComponent<BaseGame::BaseGame>() : nullptr;
        if (!game) return;
        Frames(1);  // the game's first frame, as in the launcher
        game->SetGameView(host);
        game->BeginGame(false);
        beganFrame = world.GetTime().frameCount;
    }

    const std::string& LoadError() const { return loadError; }
    template <class G>
    G* Game() const {
        return dynamic_cast<G*>(game);
    }

    // Ticks n frames, keeping the frame on which the game ended.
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
    float SecondsPlayed() const { return static_cast<float>(world.GetTime().frameCount - beganFrame) * FRAME; }

    // The level's own bot, as the autoplay makes it, playing from the next frame.
    bool PlayBot() {
        std::string error;
        std::unique_ptr<engine::WorldSystem> bot = game ? BaseGame::LevelBots::Make(world, *game, name, error) : nullptr;
        EXPECT_NE(bot, nullptr) << error;
        if (!bot) return false;
        world.AddSystem(std::move(bot));
        return true;
    }
    // Touches queued for the first finger, from the next frame.
    engine::ScriptedInput& Finger() { return input->Script(0); }
    // Where the main camera shows a world point, in screen pixels.
    glm::vec2 ScreenPointOf(const glm::vec3& worldPoint) const {
        const engine::Camera* camera = engine::Camera::Main(world);
        return camera ? glm::vec2(camera->WorldToScreenPoint(worldPoint)) : glm::vec2(0);
    }

    engine::Node* NodeAt(const std::string& path) const {
        engine::Node* node = level ? level->FindNode(path) : nullptr;
        EXPECT_NE(node, nullptr) << name << " has no node " << path;
        return node;
    }
    template <class T>
    T* At(const std::string& path) const {
        engine::Node* node = NodeAt(path);
        return node ? node->GetComponent<T>() : nullptr;
    }

    engine::World world;
    engine::SceneManager* scenes = nullptr;
    engine::InputSystem* input = nullptr;
    engine::Scene* level = nullptr;
    BaseGame::BaseGame* game = nullptr;
    Host* host = nullptr;

private:
    std::string name;
    std::string loadError;
    long beganFrame = 0;
    long endFrame = -1;
};
