#pragma once
// A mini-game level played headless (ScenarioWorld) with a stand-in level host that records what the
// game asks of it, and the level's own bot as the autoplay makes it.
//
//   MiniGameScenario<SortGame::Game> run("Sort_1");
//   run.PlayBot();
//   EXPECT_EQ(run.PlayUntilEnd(60), RunState::WIN);
//   EXPECT_EQ(run.host->moneyEffects, 5);
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "framework/game/GameHost.h"
#include "framework/game/LevelBots.h"
#include "games/scenario/ScenarioWorld.h"

// What the game asked of its host, in order.
struct RecordingHost : engine::Component, BaseGame::GameHost {
    std::vector<float> bars;
    int moneyEffects = 0;
    std::vector<std::pair<int, int>> numbers;
    void FillBar(float percentage) override { bars.push_back(percentage); }
    void OnAddingMoneyEffect(int) override { ++moneyEffects; }
    void OnUpdateNumber(int number, int total) override { numbers.emplace_back(number, total); }
    bool IsHUDVisible() const override { return true; }
};

template <class GameT>
class MiniGameScenario : public ScenarioWorld<GameT> {
public:
    explicit MiniGameScenario(const std::string& levelName, uint64_t seed = 1) : ScenarioWorld<GameT>(levelName, seed) {
        host = this->world.CreateScene("App")->CreateNode("Host")->template AddComponent<RecordingHost>();
        if (this->game) this->game->SetGameView(host);
    }

    // The level's own bot, playing from the next frame.
    bool PlayBot() {
        std::string error;
        std::unique_ptr<engine::WorldSystem> bot =
            this->game ? BaseGame::LevelBots::Make(this->world, *this->game, this->Name(), error) : nullptr;
        EXPECT_NE(bot, nullptr) << error;
        if (!bot) return false;
        this->world.AddSystem(std::move(bot));
        return true;
    }
    // Where the main camera shows a world point, in screen pixels.
    glm::vec2 ScreenPointOf(const glm::vec3& worldPoint) const {
        const engine::Camera* camera = engine::Camera::Main(this->world);
        return camera ? glm::vec2(camera->WorldToScreenPoint(worldPoint)) : glm::vec2(0);
    }

    RecordingHost* host = nullptr;
};
