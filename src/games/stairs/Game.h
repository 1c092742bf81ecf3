#pragma once
// The rules of a poop-jet stairs level: a duck carrying a basket of food moves forward on its own over
// stairs and gaps. Each press drops one poop from the basket, which kicks the duck upward; a held
// finger drops one every DETALWAITPOOPTIME seconds while food lasts. Food on the way refills the
// basket. Touching a pipe, an obstacle or another duck loses; reaching the goal wins, with a bonus
// for the food left. The first press starts the run after the duck has turned to face the course.
#include <string>

#include "engine/core/Object.h"
#include "framework/game/Game.h"
#include "games/stairs/GameItem.h"

namespace engine {
class Animator;
class ParticleEffect;
class Rigidbody3D;
class TypeBuilder;
}  // namespace engine

namespace StairPoop {

class CharacterItem;

enum class ChacraterStatus : int32_t { WALKING = 0, FLYING = 1, WIN = 2 };
const std::vector<std::pair<std::string, int>>& EnumNames(ChacraterStatus);

class Game : public BaseGame::Game<Game, GameItem> {
public:
    static constexpr float TURN_SECONDS = 0.5f;  // the duck turns to face the course, or back at a win
    static constexpr float LOSE_DELAY = 0.1f;    // from the fatal touch to the knock-back and the loss
    static constexpr glm::vec3 KNOCK_BACK{0, 100, -10};  // newtons over one step

    // --- level data
    engine::Ref<engine::ParticleEffect> particleSmoke;  // may be absent: smoke while holding
    engine::Ref<engine::Rigidbody3D> _charBody;
    engine::Ref<engine::Animator> duckAnimator;  // triggers "walk", "fly", "win"
    engine::Ref<CharacterItem> charItem;
    engine::Ref<engine::Node> tfMoving;            // moved forward every tick
    engine::Ref<engine::ParticleEffect> particleFly;  // may be absent: on while the run is
    engine::Ref<engine::Node> objTutorial;         // may be absent: the start hint
    engine::Ref<engine::Animator> _charAnim;       // may be absent: trigger "dance" on a win
    float speed = 3;    // units per second along local z
    float power = 180;  // newtons upward per poop, over one physics step
    float DETALWAITPOOPTIME = 0.2f;

    // --- state
    bool _isHold = false;
    bool _willEnd = false;
    bool hasStart = false;
    bool willStart = false;
    float currentTime = 0;  // seconds before the next held poop
    ChacraterStatus currentStatus = ChacraterStatus::WALKING;

    bool IsHold() const { return _isHold; }
    // Only on a change: the smoke follows it.
    void SetHold(bool hold);
    // One poop, when the basket has food: the duck's motion is reset and it is kicked up by power.
    void OnReleasePoop();
    void UpdateDuckStatus(ChacraterStatus status);
    // The end sequence, once: won or lost after its little show.
    void OnWillEnd(bool isWin);

    void OnCreate() override;
    void UpdateGame(float dt) override;
    std::string DataFault() const override;

    static void Describe(engine::TypeBuilder& t);

private:
    void ResetMotion();
    // Calls done after `seconds` of game time, unless the game's node is gone by then.
    void After(float seconds, std::function<void()> done);
    void SetFly(bool on);
};

}  // namespace StairPoop
