#pragma once
// The rules of a race along the world z axis: the player's runner and computer runners run at one
// fixed speed from the start; the player raises and lowers theirs by dragging up and down to pass over
// and under obstacles, which slow a runner for about a second. The first runner through the finish
// decides the level: the player's wins it, a computer's loses it.
//
// The level's touch surface is wired to the base game's touch entry points; its plane should be
// anchored to the travelling camera so that drags measure the finger's travel alone. While the race
// runs the 3D physics has its own gravity, given back when the game goes.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "framework/game/Game.h"
#include "games/race/GameItem.h"

namespace engine {
class TypeBuilder;
}

namespace RaceGame {

class AutoRoadItem;

class Game : public BaseGame::Game<Game, GameItem> {
public:
    static inline const glm::vec3 newGravity{0, -8, 0};

    // --- level data
    engine::Ref<AutoRoadItem> roadItem;  // the player's runner
    engine::Ref<engine::Node> tfWin;     // the finish
    engine::Ref<engine::Node> objChar;   // the player's character, whose run fills the progress bar

    // --- state
    glm::vec3 currentGravity{0};  // the physics gravity before the race
    bool hasGravity = false;      // currentGravity was taken and is to be given back
    bool isStartMove = false;     // the first press has happened
    float startZ = 0;             // objChar's world z when the race began
    float distance = 0;           // from there to the finish
    float detalY = 0;             // the latest drag step in world y

    // The share of the race the player's character has run, 0 at its start.
    float Progress() const;
    // A money pickup was taken (by any runner).
    void OnGetMoney();
    // For the level's animations.
    void OnShake();

    std::string DataFault() const override;
    void BeginGame(bool isRefresh) override;
    void UpdateGame(float dt) override;
    void UpdateTouchDown() override;
    void UpdateTouchDrag(glm::vec3 worldPosition) override;
    void UpdateTouchUp() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace RaceGame
