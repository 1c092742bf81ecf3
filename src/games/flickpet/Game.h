#pragma once
// A slingshot feeds pets: a piece of food sits in the sling; the player presses and drags sideways to
// aim and lets go to shoot it in an arc toward a pet's toilet. A hit on the toilet of the pet the food
// is for scores and moves the toilet on; enough points win. Misses cost nothing but time.
//
// Loading (0.6 s) -> loaded (aim, release) -> flying (the next food loads at once) -> scored or
// missed. The world's gravity is made stronger for the level's length only.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "framework/game/Game.h"
#include "framework/game/GameItem.h"

namespace engine {
class Animator;
class Node;
class NodeTemplate;
class ParticleEffect;
class Rigidbody3D;
class TypeBuilder;
struct PointerEventData;
}  // namespace engine
namespace Characters {
class Emoji;
}
namespace Helpers {
class CameraShake;
}

namespace FlickPetGame {

enum class FOODTYPE { CAT = 0, DOG = 1, PARROT = 2, TUTRLE = 3 };
const std::vector<std::pair<std::string, int>>& EnumNames(FOODTYPE);

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

class Game : public BaseGame::Game<Game, GameItem> {
public:
    // --- level data
    engine::Ref<Helpers::CameraShake> _cameraShake;
    engine::Ref<Characters::Emoji> _emoji;        // the player's bubble
    engine::Ref<engine::Node> objBall;            // the aim marker
    engine::Ref<engine::Node> objTutorial;        // may be absent; hidden at the first press
    engine::Ref<engine::Node> tfRotate;           // the sling part Rotate turns
    engine::Ref<engine::Node> tfFood;             // holds the loaded food
    engine::Ref<engine::Node> tfFoodPos;          // turns to face the aim marker
    engine::Ref<engine::Node> objBlocks;          // may be absent; hidden while the toilet moves
    engine::Ref<engine::Animator> _slingAnimator;  // "prepare", "action"
    std::vector<engine::Ref<engine::Node>> tfToiletPosition;  // where the toilet goes after each point
    engine::Ref<engine::Node> tfToilet;
    std::vector<engine::Ref<engine::Animator>> _stars;  // "active": one lit per point
    std::vector<engine::Ref<engine::NodeTemplate>> foodTemplates;
    engine::Ref<engine::ParticleEffect> _correct;  // may be absent
    int CompleteScore = 3;
    float power = 2;          // the world's gravity times this during the level
    float shootPower = 130;   // the launch: (0, 30, 24) times this, in newtons for one step, food's axes

    // --- state
    bool isTouchInside = false;
    engine::Ref<engine::Rigidbody3D> objShoot;  // the loaded food
    bool isWin = false;
    int _score = 0;
    int lPos = 0;
    glm::vec3 _currentGravity{0};
    bool canShoot = false;
    bool isShoot = true;       // no food loaded (the last one was shot)
    bool isAddFood = false;    // a load is under way

    // The aim marker goes over the finger's x; the food's holder turns to face it.
    void UpdatePosition(const glm::vec3& touchPos);
    void OnDrag(const engine::PointerEventData* data);
    void Shoot();
    void AddFood();
    void OnScore(int s);
    // The toilet moves on to its next place.
    void OnUpdatePosition();
    // Turns the sling and the loaded food (degrees about y, within 60 either way) until it is shot.
    void Rotate(float da);

    void BeginGame(bool isRefresh) override;
    void EndGame(bool isRefresh) override;
    void OnDestroy() override;
    void UpdateTouchDown() override;
    void UpdateTouchUp() override;
    // The sling's parts, the toilet and at least one food.
    std::string DataFault() const override;

    static void Describe(engine::TypeBuilder& t);

private:
    void RestoreGravity();
    engine::Task Load();
    engine::Task WinSoon();
    engine::Task SettleToilet();

    bool gravityChanged = false;
};

}  // namespace FlickPetGame
