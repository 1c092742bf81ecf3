#pragma once
// The rules of a bird poop level: the player steers a flyer over a square of ground with the joystick;
// the flyer drops poop in bursts, and every poop that lands on a person walking below scores (a
// person whose hit points run out runs off to the nearest exit and vanishes). Flying into a bystander
// knocks it over, which scores too. CompleteScore scores win; the level cannot be lost.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "framework/game/Game.h"
#include "games/birdpoop/GameItem.h"

namespace engine {
class TypeBuilder;
}

namespace Helpers {
class UITouchControl;
}

namespace BirdPoopGame {

class DroneItem;

class Game : public BaseGame::Game<Game, GameItem> {
public:
    static constexpr float speed = 3;        // share per second of the way to tfTarget
    static constexpr float rotateSpeed = 8;  // share per second of a turn

    // --- level data
    engine::Ref<engine::Node> objTutorial;  // may be absent: hidden at every press
    engine::Ref<engine::Node> tfDirection;
    engine::Ref<engine::Node> tfMoving;
    engine::Ref<engine::Node> tfRotate;  // may be absent
    engine::Ref<engine::Node> tfTarget;
    engine::Ref<engine::Node> tfCharacters;  // may be absent: the people's parent
    engine::Ref<DroneItem> _droneItem;
    engine::Ref<Helpers::UITouchControl> _uiTouch;  // may be absent
    std::vector<engine::Ref<engine::Node>> ranwaysPosition;  // exits beaten people run to
    float MaxX = 15;  // width of the flying area, centred on x = 0
    float MaxZ = 15;  // depth, from z = 0 forward
    int CompleteScore = 5;

    // --- state
    glm::vec3 startPos{0}, curPos{0};
    bool isTouch = false;
    int score = 0;
    bool isStart = false;

    void OnScore();
    // The nearest exit to the node (the earlier of two as near); null without any.
    engine::Node* GetRunawayTransform(const engine::Node& node) const;

    void BeginGame(bool isRefresh) override;
    void EndGame(bool isRefresh) override;
    void OnPauseGame(bool isPause) override;
    void UpdateGame(float dt) override;
    std::string DataFault() const override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace BirdPoopGame
