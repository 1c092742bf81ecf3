#pragma once
// The rules of a dog walk level: the player walks a dog around a square park with the joystick and its
// owner follows on the leash. A dog that stands still long enough poops, which scores; knocking a
// bystander over scores too. A dog that stops after having walked a bit shows a warning zone around
// it, and a passer-by who steps into it chases the dog with a phone out; one that catches it loses
// the level. CompleteScore scores win it.
//
// While the finger is down the dog walks toward a point ahead of it (tfTarget, on tfDirection), and
// tfDirection turns toward the joystick's direction; lifting the finger stops it.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "framework/game/Game.h"
#include "games/dogwalk/GameItem.h"

namespace engine {
class TypeBuilder;
}

namespace Helpers {
class UITouchControl;
}

namespace AwkwardGame {

class CharItem;
class DogItem;

class Game : public BaseGame::Game<Game, GameItem> {
public:
    // --- level data
    engine::Ref<engine::Node> objTutorial;  // may be absent: hidden at the first press
    engine::Ref<engine::Node> tfDirection;  // turned toward the joystick's direction
    engine::Ref<engine::Node> tfMoving;     // the dog's moving node
    engine::Ref<engine::Node> tfRotate;     // may be absent: the dog's model, turned toward tfTarget
    engine::Ref<engine::Node> tfTarget;     // a point ahead along tfDirection
    engine::Ref<DogItem> _droneItem;
    engine::Ref<CharItem> _charItem;        // may be absent: the owner
    engine::Ref<engine::Node> tfMoveable;   // may be absent: the park's floor, scaled to MaxMove
    engine::Ref<Helpers::UITouchControl> _uiTouch;  // may be absent: the joystick and squat gauge
    int CompleteScore = 3;
    float MaxMove = 10;  // side of the park
    float speed = 4;     // share per second of the way to tfTarget
    float rotateSpeed = 5;
    engine::Ref<engine::Node> objTutPoop;  // may be absent: shown while walking
    float DISTANCEPOOP = 0.5f;

    // --- state
    glm::vec3 startPos{0}, curPos{0};  // (screen x, 0, screen y) of the press and of the finger now
    bool isTouch = false;
    int score = 0;
    bool isStart = false;
    float moveDistance = 0;  // walked since the last warning

    bool CanPoop() const { return moveDistance > DISTANCEPOOP; }
    void OnResetDistance() { moveDistance = 0; }
    // One more score; CompleteScore of them win.
    void OnScore();

    void OnCreate() override;
    void BeginGame(bool isRefresh) override;
    void EndGame(bool isRefresh) override;
    void OnPauseGame(bool isPause) override;
    void UpdateGame(float dt) override;
    std::string DataFault() const override;

    static void Describe(engine::TypeBuilder& t);

private:
    void Steer(float dt);
};

}  // namespace AwkwardGame
