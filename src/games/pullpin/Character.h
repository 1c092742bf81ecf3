#pragma once
// A person or animal of a pull-the-pin level: a 2D body that stands, walks back and forth, falls when
// the floor goes away, reacts to what it touches and plays its animations through a state machine.
// Kinds derive from it and give it a role (GetRole) and their own reactions.
//
// The character node carries `body` (dynamic while free) and the trigger collider through which it
// meets dead zones, end points and other characters (contacts are trigger enters on this node or on
// the body's node; solid things such as drops and paper rolls meet it by collision). Walking moves the
// node directly, not by forces; physics only supplies gravity and the floor. Optional parts
// (animator, emoji bubble, look, controller) are skipped when missing.
//
// DEAD is final, and so is every state after ATTACK (with an animator) or GRAB.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "games/pullpin/GameItem.h"
#include "games/pullpin/Role.h"

namespace engine {
class Animator;
class BoxCollider2D;
class Collider2D;
class Rigidbody2D;
class TypeBuilder;
struct Collision2D;
}  // namespace engine

namespace Characters {
class CharacterLook;
class EmojiHandler;
enum class EMOJI;
enum class FaceID;
}  // namespace Characters

namespace PullThePinGame {

class ObstacleItem;
class Toilet;
namespace Water2D {
class DropItem;
}

class Character : public GameItem {
public:
    enum class TIED_STATE { NONE = 0, HANGING_TIED = 1, CHAIR_TIED = 2 };
    enum class STATE {
        NONE = 0, IDLE = 1, WALK = 2, FALL = 3, WIN = 4, ATTACK = 5, CHASING = 6, DETECTED = 7, DEAD = 8,
        FLUSHING = 9, PICK_UP = 10, DANCE = 11, SLAP = 12, BEING_SLAP = 13, GIVE = 14, GRAB = 15, IN_PAIN = 16,
        PANIC = 17, TIE_UP = 18, EXIT_DOOR = 19, FREEZE = 20, CHAIR_TIED = 21,
    };

    static constexpr const char* GROUND_LAYER = "Ground";
    static constexpr const char* CHARACTER_LAYER = "Character";
    static constexpr const char* DEADZONE_LAYER = "DeadZone";
    static constexpr const char* ITEM_LAYER = "Item";
    static constexpr const char* GHOST_LAYER = "Ghost";
    static constexpr float FLUSH_TIMER = 0.5f;        // seconds of shrinking into a toilet
    static constexpr int MAX_CHECKER = 5;             // a fall ends after more non-descending steps
    static constexpr float WALL_ADVANCE = 0.005f;     // world units: advancing less per step is a wall
    static constexpr float LOOK_DISTANCE = 10;        // world units of the look-ahead rays
    static constexpr float TURN_RATE = 10;            // display turn: fraction per second of frame time
    static constexpr float FIRE_TIME = 0.5f;          // seconds from catching fire to death
    static constexpr float FREEZE_HOLD_TIME = 0.3f;   // seconds before a frozen pose stops
    static constexpr float FREEZE_DEATH_TIME = 0.5f;  // seconds the frozen pose holds before death

    // --- level data
    engine::Ref<engine::Rigidbody2D> body;
    engine::Ref<engine::Node> leftPosition, rightPosition;  // origins of the look-ahead rays
    // Its node also carries the look (CharacterLook) and the animation-event relay.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Node> deadFXPoint;  // where hit effects appear
    engine::Ref<engine::BoxCollider2D> groundCheckCol, deadCol;  // live collider; the one used once dead
    engine::Ref<Characters::EmojiHandler> emojiHandler;
    TIED_STATE tieState = TIED_STATE::NONE;
    float speed = 1;                 // units/s; above 0 at level start: the character walks
    glm::vec2 direction{1, 0};       // walking direction, left or right
    engine::Ref<engine::Node> display;  // the model, turned to face left, right or the viewer
    float startSpeed = 0.5f;         // units/s; chasing runs at 3x, panic at 4x

    // --- state
    STATE state = STATE::NONE;
    STATE lastState = STATE::NONE;  // returned to after a fall
    glm::vec2 lastPos{0};           // at the previous physics step
    int characterLayer = -1, girlCharacterLayer = -1, safeAreaLayer = -1, deadZoneLayer = -1, waterLayer = -1,
        gasLayer = -1, obstacleLayer = -1;
    int raycastMask = -1;           // -1: not built yet
    bool isGameBegin = false;       // contacts count only between level start and end
    float ticker = 0;               // seconds; the flush and kinds' own timers
    glm::quat nextRotation{1, 0, 0, 0};  // world rotation the display turns toward
    engine::Ref<Characters::CharacterLook> characterLook;
    bool isOnFire = false, isOnFreeze = false;
    int goUpChecker = 0;            // consecutive non-descending steps while falling
    float nextGravityScale = 1;     // the body's as authored
    bool isWaitingLose = false;
    engine::Ref<Toilet> hitObstacle;  // the toilet flushing this character

    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // Drops and paper rolls are solid bodies: they meet a character as a collision, which counts as
    // the same contact. Obstacles carry a trigger of their own, and characters meet each other only
    // through the trigger one of them carries, so neither is met twice.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void BeginGame() override;
    void EndGame() override;
    void FixedUpdateGame(float dt) override;
    void LateUpdateGame(float dt) override;

    virtual ROLE GetRole() = 0;
    // Layers the look-ahead rays see; built once.
    virtual int GetLayerMask();
    virtual void TriggerPinRunning() {}
    virtual void TriggerPinFinish() {}
    // Turns left or right toward position (nothing when level with it).
    virtual void LookAtPos(glm::vec3 position);
    virtual void TriggerHitOtherCharacter(Character* other) {}
    // Deactivates the node.
    virtual void TriggerHitDeadZone();
    virtual void TriggerHitEndPoint(engine::Node* obj) {}
    // Touched by something heavy: dies when it is moving fast enough (ObstacleItem::IsDeadly). A
    // toilet flushes it instead.
    void TriggerHitObstacle(ObstacleItem& obstacle);
    virtual void TriggerSlap();
    virtual void TriggerDetected();
    virtual void TriggerPain();
    virtual void TriggerPanic();
    virtual void TriggerDead();
    // Deactivates the node and leaves the game.
    virtual void TurnIntoOtherThing();
    virtual void TriggerScare();
    virtual void TriggerWin();
    // Whether what a look-ahead ray hit is what this kind wants (and reacts to it).
    virtual bool CheckHitTarget(engine::Node* target) { return false; }
    virtual bool CanRayCast();
    // Looks right, then left, for CheckHitTarget; only while idle or walking.
    virtual void ForceRayCastBothSide();
    virtual bool IsFalling() { return state == STATE::FALL; }
    virtual bool IsAttacking() { return state == STATE::ATTACK; }
    virtual bool IsDead();
    // A fall ended: tells the level.
    virtual void TriggerPinAction();
    virtual void SetState(STATE value);

    // Once each: burns (dead after FIRE_TIME) or freezes (dead after the hold times).
    void TriggerOnFire();
    void TriggerOnFreeze();
    // Released from a rope with the rope's velocity: falls, then walks or idles as its speed says.
    void TriggerUnTie(glm::vec2 velocity);
    void TriggerUnTieFromChair();
    void TransportTo(glm::vec3 position);
    void SetNextRotation(glm::quat rotation) { nextRotation = rotation; }

    bool IsTiedUp() const { return tieState != TIED_STATE::NONE; }
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    static void Describe(engine::TypeBuilder& t);

protected:
    // The animator's trigger; nothing without an animator.
    void Fire(const char* trigger);
    void ShowEmoji(Characters::EMOJI emoji);
    void SetFace(Characters::FaceID face);
    void FaceAlong(glm::vec3 forward);
    void FaceViewer() { FaceAlong({0, 0, -1}); }
    void MoveToGhostLayer();

private:
    void StepMoving(float dt);
    // A free toilet takes the character in; an occupied one is left alone.
    void TriggerFlush(Toilet& toilet);
    // Lava and gas kill; water and paper do nothing. A character already dead is left as it is.
    void TriggerHitDrop(const Water2D::DropItem& drop);
    engine::Task BurnThenDie();
    engine::Task FreezeThenDie();
};

const std::vector<std::pair<std::string, int>>& EnumNames(Character::TIED_STATE);
const std::vector<std::pair<std::string, int>>& EnumNames(Character::STATE);

}  // namespace PullThePinGame
