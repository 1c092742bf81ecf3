#pragma once
// The rules of a fill-up level: a row of boxes stands on a belt under a swinging dispenser. While a
// finger is on the screen the dispenser drops foam; a box that stays at its capacity for a second
// (the HUD's countdown) closes its lid, the row slides one box on and the next box is filled. Foam
// that lands on the belt outside a box costs one of the level's lives; losing them all loses the
// level, closing the last box wins it.
//
// Foam pieces come from one pool per foam kind, made once when the game first begins, under the box
// parent; the kinds take turns piece by piece. The game sets the world's 3D gravity to
// definedGravity straight down for the level and gives the old one back when the level ends.
//
// The HUD (the countdown ring and the life icons) is carried by the level scene, not pushed onto the
// view stack: the stack can only pop its top, and after a win the results screen is the top.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "framework/game/Game.h"
#include "framework/helpers/NodePool.h"
#include "games/fillup/GameItem.h"

namespace engine {
class Animator;
class NodeTemplate;
class TypeBuilder;
}  // namespace engine

namespace FillUpGame {

class Box;
class Foam;
class HUD;
class Spawner;

class Game : public BaseGame::Game<Game, GameItem> {
public:
    // The fill-up phase of the level; DEAD and WIN are never entered (the run state says how it ended).
    enum class STATE : int32_t { NONE = 0, PLAYING = 1, CLOSE_LID = 2, SWITCHING = 3, DEAD = 4, WIN = 5 };

    static constexpr int FOAM_POOL_ITEMS_COUNT = 100;  // pieces pre-made per foam kind
    static constexpr float SWITCHING_TIMER = 2;        // seconds a slide of the row takes

    // --- level data
    engine::Ref<engine::Node> boxParent;  // the row of boxes; slides left by MoveDistance per box
    float MoveDistance = 5;               // spacing of the boxes
    bool isShowColorEffect = true;        // boxes show their fill level
    engine::Ease movingCurve = engine::Ease::IN_OUT_SINE;  // share of a slide done over its time
    engine::Ref<Spawner> spawner;
    float definedGravity = 1;  // units/s², straight down, for the length of the level
    int MaxFailPeanuts = 5;    // lives
    std::vector<engine::Ref<engine::NodeTemplate>> foamPrefs;  // foam kinds; a Foam at each root
    engine::Ref<engine::Animator> _winAnimation;  // may be absent: trigger "done" on the win
    engine::Ref<HUD> hud;  // may be absent; the level's countdown ring and lives

    // --- state
    std::vector<engine::Ref<Box>> boxes;  // the active boxes below boxParent, in hierarchy order
    engine::Ref<Box> currentBox;
    int boxID = 0;  // index of currentBox
    int peanutFailedCount = 0;
    std::vector<Helpers::NodePool> foamPools;  // one per foam kind
    int foamID = -1;  // kind of the piece handed out last
    glm::vec3 savedGravity{0};
    float ticker = 0;  // seconds into the current slide
    STATE state = STATE::NONE;
    glm::vec3 lastPos{0};  // boxParent's local position when the slide began
    bool isFull = false;   // the current box is at its capacity

    // Layer indexes looked up when the game begins; -1 before. Foam pieces share the dead zone's layer.
    int DeadZoneLayer() const { return _deadzoneLayer; }
    int FoamLayer() const { return _foamLayer; }
    int BeltLayer() const { return _beltLayer; }

    // The current box reached (true) or fell below (false) its capacity: starts or stops the countdown.
    void TriggerFullBox(bool full);
    // A piece missed: one life less while PLAYING and not yet ended; the last one loses the level.
    void TriggerFailPeanut();
    // Takes a piece back into the pool of its kind.
    void ReturnFoamPool(Foam* item);
    // The next kind's next free piece, under boxParent, registered and dynamic; null when the pool
    // has none to give. Its node stays inactive for the caller to place.
    Foam* GetFreeFoam();
    void SetState(STATE newState);
    // The countdown ended: the current box closes.
    void OnFinishProgression();
    void ToggleInternalHUD(bool isVisible) override;

    void BeginGame(bool isRefresh) override;
    void EndGame(bool isRefresh) override;
    void UpdateGame(float dt) override;
    std::string DataFault() const override;

    static void Describe(engine::TypeBuilder& t);

private:
    void BeginHUD();
    void EnterState();
    void Slide(float dt);

    int _deadzoneLayer = -1;
    int _foamLayer = -1;
    int _beltLayer = -1;
    bool gravitySaved = false;
};

const std::vector<std::pair<std::string, int>>& EnumNames(Game::STATE);

}  // namespace FillUpGame
