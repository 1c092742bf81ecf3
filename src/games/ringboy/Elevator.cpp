/*
 * Moves the boy through two scripted sequences with one state machine. MoveIn or MoveOut leaves
 * ILDE, SetState performs what a state does once on entry, and UpdateGame advances the current
 * state and picks the next. The way in runs IN_MOVE_UP, IN_OPEN, IN_GO_OUT, IN_CLOSE; the way out
 * runs OUT_OPEN, OUT_GO_IN, OUT_CLOSE; both end in ILDE. BeginGame must have fetched the player
 * first, or MoveOut does nothing.
 */
#include "games/ringboy/Elevator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "games/ringboy/Game.h"
#include "games/ringboy/Player.h"

namespace RingBoyGame {

namespace {

constexpr float ARRIVED = 1e-5f;
constexpr float DOOR_SWING_SECONDS = 0.2f;
constexpr float DOOR_OPEN_ANGLE = 270;

}  // namespace

const std::vector<std::pair<std::string, int>>& EnumNames(Elevator::State) {
    static const std::vector<std::pair<std::string, int>> names{
        {"ILDE", -1},    {"IN_MOVE_UP", 0}, {"IN_OPEN", 1},   {"IN_GO_OUT", 2},
        {"IN_CLOSE", 3}, {"OUT_OPEN", 4},   {"OUT_GO_IN", 5}, {"OUT_CLOSE", 6}};
    return names;
}

void Elevator::OnCreate() {
    GameItem::OnCreate();
    state = State::ILDE;
    startPosition = GetNode()->Position();
}

void Elevator::BeginGame() {
    GameItem::BeginGame();
    if (Game* g = game.Get()) player = g->player;
}

void Elevator::Open() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Open");
}

void Elevator::Close() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Close");
}

glm::vec3 Elevator::GetStandPoint() const { return standPoint ? standPoint->Position() : GetNode()->Position(); }

glm::vec3 Elevator::GetOutPoint() const { return outPoint ? outPoint->Position() : GetNode()->Position(); }

glm::vec3 Elevator::GetForward() const { return GetNode()->Forward(); }

// Without an animator the answer is yes, so the opening and closing states pass at the next update
// instead of blocking the sequence.
bool Elevator::AnimatorIn(const char* stateName) const {
    const engine::Animator* a = animator.Get();
    return !a || a->IsInState(stateName);
}

void Elevator::MoveIn() {
    if (state == State::ILDE) SetState(State::IN_MOVE_UP);
}

void Elevator::MoveOut() {
    Player* boy = player.Get();
    // Once its sequence has run the elevator has let the boy go.
    if (state != State::ILDE || !boy) return;
    boy->SetTargetDirection(-GetForward());
    if (engine::Node* door = objDoor.Get()) {
        const glm::vec3 angles = door->EulerAngles();
        engine::Tween::Rotate(door, glm::vec3(angles.x, DOOR_OPEN_ANGLE, angles.z), DOOR_SWING_SECONDS);
    }
    SetState(State::OUT_OPEN);
}

void Elevator::SetState(State value) {
    // Setting the current state again is ignored, so entry actions such as the animator triggers
    // don't fire twice.
    if (value == state) return;
    state = value;
    Player* boy = player.Get();
    switch (value) {
        case State::IN_MOVE_UP:
            GetNode()->SetPosition({startPosition.x, Y_LOW, startPosition.z});
            // Placed after the elevator has dropped, because GetStandPoint may fall back to the
            // elevator's own node.
            if (boy) boy->SetPosition(GetStandPoint());
            break;
        case State::IN_OPEN:
        case State::OUT_OPEN: Open(); break;
        case State::IN_GO_OUT:
            if (boy) boy->SetRunning(true);
            // The walk keeps its own position, starting at the stand point rather than wherever
            // the boy is, and WalkPlayer copies it onto him.
            playerPosition = GetStandPoint();
            playerTargetPosition = GetOutPoint();
            break;
        case State::OUT_GO_IN:
            if (boy) boy->SetRunning(true);
            playerPosition = GetOutPoint();
            playerTargetPosition = GetStandPoint();
            break;
        case State::IN_CLOSE: Close(); break;
        case State::OUT_CLOSE:
            if (boy) boy->SetRunning(false);
            Close();
            break;
        // Dropping the reference makes a later MoveOut return early until BeginGame fetches the
        // player again.
        case State::ILDE: player = nullptr; break;
    }
}

bool Elevator::WalkPlayer(float dt) {
    const glm::vec3 delta = playerTargetPosition - playerPosition;
    const float distance = glm::length(delta);
    const float step = GO_OUT_SPEED * dt;
    // The last step is cut to the remaining distance, which also avoids dividing by zero when both
    // points coincide. With dt 0.02 a step is 0.06: from 1.5 away 1.44 remains, from 0.05 away he
    // lands on the target.
    playerPosition = distance <= step ? playerTargetPosition : playerPosition + delta * (step / distance);
    if (Player* boy = player.Get()) boy->SetPosition(playerPosition);
    return glm::length(playerTargetPosition - playerPosition) < ARRIVED;
}

void Elevator::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    Player* boy = player.Get();
    switch (state) {
        case State::IN_MOVE_UP: {
            engine::Node* node = GetNode();
            glm::vec3 position = node->Position();
            position.y += MOVE_SPEED * dt;
            // From Y_LOW at -10 and 10 units a second the rise takes about one second; any
            // overshoot is clamped so the elevator ends at exactly 0.
            const bool up = position.y >= 0;
            if (up) position.y = 0;
            node->SetPosition(position);
            if (boy) boy->SetPosition(GetStandPoint());
            if (up) SetState(State::IN_OPEN);
            break;
        }
        case State::IN_OPEN:
            if (AnimatorIn("Open")) SetState(State::IN_GO_OUT);
            break;
        case State::OUT_OPEN:
            if (AnimatorIn("Open")) SetState(State::OUT_GO_IN);
            break;
        case State::IN_GO_OUT:
        case State::OUT_GO_IN:
            if (!WalkPlayer(dt)) break;
            // Only a boy still in ELEVATOR_IN is switched to RUN; any other state of his is left
            // alone.
            if (boy && boy->state == Player::State::ELEVATOR_IN) boy->SetState(Player::State::RUN);
            if (state == State::IN_GO_OUT) {
                if (boy) boy->TriggerEmoji(EMOJI::RING);
                SetState(State::IN_CLOSE);
            } else {
                SetState(State::OUT_CLOSE);
            }
            break;
        case State::IN_CLOSE:
        case State::OUT_CLOSE:
            if (!AnimatorIn("Close")) break;
            // This must come before the change to ILDE, since the test needs OUT_CLOSE. The flag
            // keeps SetWin from being called again here once the end has been reached.
            if (Game* g = game.Get(); state == State::OUT_CLOSE && g && !g->isReachEndScreen) {
                g->isReachEndScreen = true;
                g->SetWin();
            }
            SetState(State::ILDE);
            break;
        case State::ILDE: break;
    }
}

void Elevator::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&Elevator::objDoor>("objDoor")
        .Field<&Elevator::standPoint>("standPoint")
        .Field<&Elevator::outPoint>("outPoint")
        .Field<&Elevator::animator>("animator")
        .Operation<&Elevator::MoveOut>("MoveOut");
}

}  // namespace RingBoyGame

ENGINE_REGISTER_COMPONENT(RingBoyGame::Elevator, "RingBoyGame.Elevator")
