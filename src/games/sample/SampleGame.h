#pragma once
// The sample level that proves the loop end to end: bubbles float in place and pop when tapped; the
// level is won when enough of them are popped. Each pop scores the way every mini-game does: the
// host's progress bar, counter and money effect. It is small on purpose and uses the framework the way
// every mini-game does: a Game/GameItem pair, items collected after deletion, touches through the
// level's touch surface.
#include "framework/game/Game.h"
#include "framework/game/GameItem.h"

namespace SampleGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

class Bubble : public GameItem {
public:
    float radius = 0.5f;     // world units; a tap within it pops the bubble
    float bobHeight = 0.1f;  // world units of the idle bob
    float bobSpeed = 2.0f;   // radians per second

    bool Contains(const glm::vec3& worldPoint) const;
    void BeginGame() override;
    void UpdateGame(float dt) override;
    static void Describe(engine::TypeBuilder& t);

private:
    glm::vec3 home{0};
    float phase = 0;
};

class Game : public BaseGame::Game<Game, GameItem> {
public:
    int CompleteScore = 0;  // pops needed to win; 0: every bubble of the level
    int score = 0;

    void BeginGame(bool isRefresh) override;
    void UpdateTouchDown() override;
    static void Describe(engine::TypeBuilder& t);
};

}  // namespace SampleGame
