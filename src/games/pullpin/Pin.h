#pragma once
// A sliding pin of a pull-the-pin level. The player drags or taps it out along the line from its rest
// position toward targetPoint; it refuses while another pin lies in that path (LOCKED: it only shakes),
// runs out by itself once dragged MAX_DISTANCE, slides back when it strikes another pin, and an
// elevator pin swaps its two ends after each travel so it can be pulled back again.
//
// The pin node carries `body` (a kinematic Rigidbody2D) and a trigger collider on the layer "Pin"; the
// part characters stand on is a collider on "PinBody". Every motion is a MovePosition of the body, so
// the node follows at the next physics step.
//
// Bad level data (a missing body, marker or target, a startPin without a child, MOVE_TIMER <= 0, a
// target at the pin's own position) is logged with the node's name when the level begins, and that
// pin stays in NONE: it never moves and ignores touches.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "games/pullpin/GameItem.h"

class PinShape;

namespace engine {
class Collider2D;
class Rigidbody2D;
class TypeBuilder;
struct PointerEventData;
}  // namespace engine

namespace PullThePinGame {

class Pin : public GameItem {
public:
    enum class STATE { NONE = -1, ACTIVE = 0, LOCKED = 1, DONE = 2, RUNNING = 3, GO_BACK = 4, SWITCH_DIR = 5 };
    static constexpr float GOBACK_TIMER = 0.25f;  // seconds of a slide back
    static constexpr float MAX_DISTANCE = 0.5f;   // world units of drag after which the pin runs alone
    static constexpr float SHAKE_TIME = 0.25f;    // seconds a locked pin's knot shakes
    static constexpr float SHAKE_RANGE = 0.25f;   // world units of that shake

    // --- level data
    bool canOverlap = false;  // passes through other pins: never blocked, never bounced back
    bool IsElevator = true;   // swaps its ends after each travel and can be pulled again
    engine::Ref<engine::Node> knot;  // shakes when a locked pin is pressed; optional
    engine::Ref<engine::Rigidbody2D> body;
    engine::Ref<engine::Node> startPin, endPin;  // rear and front markers; startPin needs a child
    engine::Ref<PinShape> pinShape;              // skin only
    engine::Ref<engine::Node> targetPoint;       // where the pin node ends up after a full pull
    float MOVE_TIMER = 0.5f;       // seconds of a full pull
    float blockedDistance = 0;     // world units a blocked pin jumps forward when clicked
    float RaycastLength = 5;       // world units of the blocking rays; cut to the travel at level start

    // --- state (world space)
    glm::vec3 defaultPos{0};      // rest position
    glm::vec3 currentPos{0};      // start of the current travel or slide back
    glm::vec3 destinationPos{0};  // end of a pull
    glm::vec3 direction{0};       // unit, from defaultPos toward destinationPos
    float ticker = 0;             // seconds into the current travel or slide back
    int colliderLayer = -1;       // index of "Pin"
    STATE state = STATE::NONE;
    engine::TaskHandle shaking;   // the knot's shake while it runs
    bool isTouchDown = false;     // a press on this pin is being followed
    float startDot = 0;           // press point projected on direction
    float nextDot = 0;            // latest drag displacement along direction

    void BeginGame() override;
    void UpdateGame(float dt) override;

    // Changes the state with its side effects (see the .cpp); the same state again does nothing.
    void SetState(STATE value);
    // Another pin lies in this pin's path (its swept band toward the destination).
    virtual bool HasBlockedTarget();
    // Run by the level after every pin action: ACTIVE <-> LOCKED as the path is blocked or free.
    void TriggerUnlocked();
    void TriggerLocked() {}
    void OnShakingDone();

    // Touch handlers, wired by the level to the pin's pointer target; a null event is ignored.
    void OnPointerDown(const engine::PointerEventData* data);
    void OnDrag(const engine::PointerEventData* data);
    void OnPointerUp(const engine::PointerEventData* data);
    void OnClick(const engine::PointerEventData* data);

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Describe(engine::TypeBuilder& t);

protected:
    // Whether a ray from origin along dir (unit) meets a "Pin" collider of another pin's body.
    bool RayHitsOtherPin(const glm::vec3& origin, const glm::vec3& dir, float length) const;

private:
    // The level data's fault, or empty when the pin can work.
    std::string LevelDataFault() const;
    void MoveBody(const glm::vec3& position);
};

const std::vector<std::pair<std::string, int>>& EnumNames(Pin::STATE);

}  // namespace PullThePinGame
