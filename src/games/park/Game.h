#pragma once
// The rules of the park game: a poop flies after a guide point (which the level moves) until it touches
// down on the road's landing trigger, then slides along the road to its end, which wins; there is no
// way to lose. The finger steers: each drag step's sideways travel, over steerRange world units, is
// added to the steering value (-1..1), which goes back to 0 when the finger lifts. Flying, the steering
// turns the poop; sliding, it shifts the poop across the road, and a full steer throws it back into the
// air to fly after the guide again.
//
// The level's touch surface is wired to the base game's touch entry points with its plane anchored to
// the travelling camera; finger positions are taken relative to tfCamera, so the camera's own travel
// does not steer.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "framework/game/Game.h"
#include "games/park/GameItem.h"

namespace engine {
class BezierPath;
class TypeBuilder;
}  // namespace engine

namespace Helpers {
class CameraShake;
}

namespace ParkGame {

class PoopItem;

class Game : public BaseGame::Game<Game, GameItem> {
public:
    enum class STATUS : int32_t { NONE = 0, FLYING_UP = 1, FLYING = 2, SLIDE = 3 };
    static constexpr float FOLLOW_RATE = 5;   // share of the way to the guide per second
    static constexpr float TURN_RATE = 10;    // share of the way to the road's rotation per second
    static constexpr float CLIMB = 2;         // climbing, the poop aims this far above the guide

    // --- level data
    engine::Ref<PoopItem> charactor;
    engine::Ref<Helpers::CameraShake> _cameShake;  // may be absent
    engine::Ref<engine::BezierPath> roadPath;
    engine::Ref<engine::Node> tfLandedObject;  // kept on the road under the poop
    engine::Ref<engine::Node> tfDirection;     // the guide point
    engine::Ref<engine::Node> tfCamera;        // finger positions are measured from it; may be absent
    float moingSpeed = 20;  // sliding, units a second
    float rotateSpeed = 10; // degrees of turn per unit of steering
    float TIMEUP = 1;       // seconds of climbing after a full steer
    float steerRange = 2;   // world units of finger travel for a full steer

    // --- state
    float distance = 0;  // the road's length
    float rotateRank = 0;
    STATUS status = STATUS::NONE;
    float currentTimeUp = 0;
    float currentDis = 0;
    bool isStartMove = false;
    float detalX = 0;  // sideways finger travel of the last drag step

    STATUS GetStatus() const { return status; }
    void SetStatus(STATUS value);
    // The poop touched down on the road.
    void OnLanded();
    // For the level's animations.
    void OnShake();

    std::string DataFault() const override;
    void BeginGame(bool isRefresh) override;
    void UpdateGame(float dt) override;
    void UpdateTouchDown() override;
    void UpdateTouchDrag(glm::vec3 worldPosition) override;
    void UpdateTouchUp() override;

    static void Describe(engine::TypeBuilder& t);

private:
    glm::vec3 ViewOrigin() const;
    void Fly(float dt);
    void Slide(float dt);
};

const std::vector<std::pair<std::string, int>>& EnumNames(Game::STATUS);

}  // namespace ParkGame
