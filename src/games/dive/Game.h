#pragma once
// The rules of a dive: divers are brought in one at a time along a high board; a press makes the one
// waiting jump along a curved arc (start, middle twice, end: a cubic Bezier) into the toilet below. The
// first quarter of the arc is flown at triple speed; on the rest a wind blows and drags steer the diver
// sideways. Two kinds of level:
//   - timing (isJumpCorrect): the toilet slides to and fro and stops when the diver jumps; the arc ends
//     over it, and the dive scores when the toilet stopped within detalDistance of the world's centre,
//     else the diver splashes and the dive is tried again;
//   - steering: the arc ends at the centre, coins are strewn along it, and every dive counts, scoring
//     when the steered diver lands within detalDistance of the centre.
// CompleteScore counted dives win; the game cannot be lost.
//
// The game follows the input system's primary pointer itself, in every state.
//
// The camera: a rig (`_cameraMove`) starts on an overview and glides to its pose over the board once,
// when the first diver has come in; the follower (`_cameraFollow`, a parent of the camera under the
// rig) then rests at `startCamPos`, keeps its offset to the diver in the air so the dive is seen down
// to the toilet, and glides back to rest while the next diver comes in. Both may be absent.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "framework/game/Game.h"
#include "games/dive/GameItem.h"

namespace engine {
class NodeTemplate;
class ParticleEffect;
class Task;
class TypeBuilder;
}  // namespace engine

namespace Characters {
class Emoji;
}

namespace Helpers {
class CameraMoving;
class CameraShake;
class ObjectFollow;
}  // namespace Helpers

namespace DiveGame {

class PoopItem;
class TargetMoving;

// One dive's toilet: its track's yaw, sweeps a second and half-length.
struct LevelData {
    float rotate = 0;
    float speed = 0.6f;
    float distance = 2;

    static void Describe(engine::TypeBuilder& t);
};

class Game : public BaseGame::Game<Game, GameItem> {
public:
    enum class Status : int32_t { WAIT = 0, READY_TARGET = 1, JUMP = 2, ADDING_NEW = 3 };
    static constexpr float FAST_SHARE = 0.25f;  // of the arc, flown at triple speed without wind
    static constexpr float STEER_PER_PIXEL = 0.001f;
    static constexpr float SHAKE_TIME = 0.5f;
    static constexpr float BRING_IN_FROM = -1.8f;  // local z under tfStartPosition a new diver starts at
    static constexpr float BRING_IN_TIME = 1;
    static constexpr float SETTLE_TIME = 0.5f;     // from the camera's return to the toilet's start
    static constexpr float RIG_DELAY = 0.5f;       // from the first diver's arrival to the rig's move
    static constexpr float RIG_SETTLE = 0.7f;      // from the rig's move to taking the follower's rest
    static constexpr float CAMERA_RETURN_TIME = 1;

    // --- level data
    int CompleteScore = 5;
    std::vector<LevelData> levelData;  // by the score so far
    engine::Ref<Helpers::CameraMoving> _cameraMove;    // may be absent
    engine::Ref<Helpers::ObjectFollow> _cameraFollow;  // may be absent
    engine::Ref<engine::Node> tfStartPos, tfMidlePos, tfEndPos;
    engine::Ref<engine::NodeTemplate> poopTemplate;
    engine::Ref<engine::Node> tfStartPosition;  // where new divers appear
    engine::Ref<TargetMoving> _tartgetMove;
    engine::Ref<engine::Node> tftargetMoving;   // the toilet's moving node
    engine::Ref<engine::ParticleEffect> completeParticle, windParticle;  // may be absent
    engine::Ref<Helpers::CameraShake> _shake;  // may be absent
    engine::Ref<engine::Node> tfObstacle;       // parent of the strewn items
    std::vector<engine::Ref<engine::NodeTemplate>> objItems;
    float detalDistance = 0.25f;
    bool isJumpCorrect = false;
    float moingSpeed = 0.07f;
    float acceleration = 0.001f;
    float correctPos = 1;
    engine::Ref<Characters::Emoji> _emoji;     // may be absent
    engine::Ref<engine::Node> tutorial;        // may be absent

    // --- state
    glm::vec3 startCamPos{0};  // the follower's rest, taken when the rig has reached the board
    bool isFirstTime = true;   // the first diver is being brought in
    engine::Ref<PoopItem> currenItem;    // the diver waiting or in the air
    engine::Ref<PoopItem> animationItem; // the diver being brought in
    float currentDis = 0;
    float timeMove = 0;
    int currentScore = 0;
    bool isHold = false;
    bool isShowedWind = false;
    glm::vec3 lastPos{0};
    Status _status = Status::WAIT;
    bool isAddingPoop = false;

    void SetStatus(Status value);
    void OnShowWind(bool isShow);
    void OnCollectMoney();
    // The arc's point at t.
    glm::vec3 ArcPoint(float t) const;

    std::string DataFault() const override;
    void BeginGame(bool isRefresh) override;
    void UpdateGame(float dt) override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Task BringIn();
    void OnAddingObstacle();
    void Land(PoopItem& diver);
    // The follower lets go of the last diver and glides back to its rest.
    void ReturnCamera();
    // The follower keeps its present offset to the diver in the air.
    void FollowDiver();
    // The score counted: the bar, the money, then the next diver or the win.
    void Counted();

    engine::Tween cameraReturn;  // the follower's glide back to rest
};

const std::vector<std::pair<std::string, int>>& EnumNames(Game::Status);

}  // namespace DiveGame
