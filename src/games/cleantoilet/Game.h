#pragma once
// A short operation on a clogged toilet pipe, a fixed sequence of gestures: tap to start, drag down to
// cut the pipe open with the knife, tap to pull the blockage out, drag up to stitch the pipe closed,
// then tap the toilet's owner to flush. It cannot be lost.
//
// WAITING -press-> WAITING_ANIMATION -2 s-> KNIFE -cut full-> KNIFE_WAIT -press-> GRAB -2 s-> STITCH
// -stitch done-> DONE -3 s-> END_ANIMATION -tap on the owner-> won 1 s later.
//
// Each drag event counts one step of the cut (or of the stitch) unless the finger went DeltaMoving or
// more along the stroke (down for the cut, up for the stitch) since the last counted one: the knife
// and the needle want a slow hand, and a jump is not counted.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "framework/game/Game.h"
#include "framework/game/GameItem.h"

namespace engine {
class Animator;
class Node;
class NodePoses;
class TypeBuilder;
}  // namespace engine
namespace Helpers {
class CameraMoving;
}

namespace CleanToilet {

class Game;
class CharacterItem;
class PipeItem;
class ToolItem;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

class Game : public BaseGame::Game<Game, GameItem> {
public:
    enum class STATUS : int32_t {
        WAITING = 0,
        KNIFE = 1,
        KNIFE_WAIT = 2,
        GRAB = 3,
        STITCH = 5,
        WAITING_ANIMATION = 6,
        DONE = 7,
        END_ANIMATION = 8,
    };
    // Camera poses the sequence moves through: the overview, the pipe up close, the overview again.
    static constexpr size_t CAMERA_POSES = 3;

    // --- level data
    float percetAnim = 0;                       // how far the cut is open: 0 closed, 1 open
    engine::Ref<engine::NodePoses> _slashAnim;  // the cut, held at percetAnim of the way to "open"
    engine::Ref<engine::Animator> _fakeWater;   // "done": the flush
    engine::Ref<ToolItem> tools;
    engine::Ref<PipeItem> pipe;
    engine::Ref<engine::Node> objTutUp, objTutDown, objTutClick;  // tutorial hands; any may be absent
    engine::Ref<Helpers::CameraMoving> _cameraMoving;
    engine::Ref<CharacterItem> _char;           // the toilet's owner
    float DeltaMoving = 0.05f;    // a step that far the wrong way is not counted
    float detalAnimMove = 0.05f;  // share of the cut or the stitch per counted step

    // --- state
    STATUS currentStatus = STATUS::WAITING;
    float lastY = 0;  // the finger's height at the last counted step; 0: none yet

    // Runs the state's entry actions (also when it is the current one), then makes it current.
    void SetStatus(STATUS next);
    // A tap on the owner: sad before the operation, the flush at its end.
    void OnCharacterClick();

    void OnCreate() override;
    void BeginGame(bool isRefresh) override;
    void UpdateGame(float dt) override;
    void UpdateTouchDown() override;
    void UpdateTouchUp() override;
    void UpdateTouchDrag(glm::vec3 worldPosition) override;
    // The tools, the pipe, the owner, the cut, and a camera rig with the poses the sequence moves to.
    std::string DataFault() const override;

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Task Playing();
    engine::Task Grab();
    engine::Task GoingUp();
    engine::Task Win();
};

const std::vector<std::pair<std::string, int>>& EnumNames(Game::STATUS);

}  // namespace CleanToilet
