#pragma once
// A tiny mini-game for the framework's tests: a Game/GameItem pair and one item kind whose hooks
// count their calls and can run a script from inside the tick.
#include <functional>
#include <string>
#include <vector>

#include "framework/game/Game.h"

namespace TestMiniGame {

class GameItem;

class Game : public BaseGame::Game<Game, GameItem> {
public:
    int cleanups = 0;
    int touchDowns = 0;
    int touchUps = 0;
    std::vector<glm::vec3> drags;

    void Cleanup() override {
        GameBase::Cleanup();
        ++cleanups;
    }
    void UpdateTouchDown() override { ++touchDowns; }
    void UpdateTouchUp() override { ++touchUps; }
    void UpdateTouchDrag(glm::vec3 worldPosition) override { drags.push_back(worldPosition); }
};

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

class Probe : public GameItem {
public:
    // Shared by the probes of a test and outliving them: names in the order they were ticked, and
    // in the order they were ended (with " in game" when the item was still registered then).
    std::vector<std::string>* tickLog = nullptr;
    std::vector<std::string>* endLog = nullptr;
    std::string name;
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onBegin;
    int begins = 0, updates = 0, fixedUpdates = 0, lateUpdates = 0;

    void BeginGame() override {
        GameItem::BeginGame();
        ++begins;
        if (onBegin) onBegin(*this);
    }
    void UpdateGame(float dt) override {
        ++updates;
        if (tickLog) tickLog->push_back(name);
        if (onUpdate) onUpdate(*this);
    }
    void FixedUpdateGame(float dt) override { ++fixedUpdates; }
    void LateUpdateGame(float dt) override { ++lateUpdates; }
    void EndGame() override {
        if (endLog) endLog->push_back(game.IsSet() ? name + " in game" : name);
    }
};

}  // namespace TestMiniGame
