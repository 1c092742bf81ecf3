/*
 * Turns drags into motion and carries the boy through his states. Move gathers drags into
 * dragVelocity; UpdateGame hands that to the rigidbody in RUN or steps the position toward
 * outPosition in OUT, then turns the model whatever the state. SetState applies what a new state
 * means for the body, the animation and the exit elevator; Run, the end zone and the arrival at
 * the exit point call it.
 */
#include "games/ringboy/Player.h"

#include <algorithm>
#include <cmath>

#include "audio/HapticFeedback.h"
#include "audio/SoundSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Collision3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "framework/characters/EmojiHandler.h"
#include "framework/helpers/MathUtils.h"
#include "games/ringboy/Elevator.h"
#include "games/ringboy/Game.h"

namespace RingBoyGame {

namespace {

// A vector shorter than this counts as zero: it gives no usable heading, and in OUT it means he
// has arrived.
constexpr float STILL = 1e-5f;

float HeadingOf(const glm::vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }

}  // namespace

const std::vector<std::pair<std::string, int>>& EnumNames(EMOJI) {
    static const std::vector<std::pair<std::string, int>> names{{"RING", 0}, {"DOOR_BUTTON", 1}, {"LAZER_BUTTON", 2}};
    return names;
}

const std::vector<std::pair<std::string, int>>& EnumNames(Player::State) {
    static const std::vector<std::pair<std::string, int>> names{
        {"ELEVATOR_IN", 0}, {"RUN", 1}, {"OUT", 2}, {"ELEVATOR_OUT", 3}};
    return names;
}

void Player::OnCreate() {
    GameItem::OnCreate();
    body = GetComponent<engine::Rigidbody3D>();
    rotateTransform = animator ? animator->GetNode() : nullptr;
    // Read once, so moving outPoint later does not change where he walks.
    if (outPoint) outPosition = outPoint->Position();
    if (const engine::Node* turned = rotateTransform.Get())
        direction = targetDirection = Helpers::MathUtils::NormalizeAngle(HeadingOf(turned->Forward()));
}

void Player::BeginGame() {
    GameItem::BeginGame();
    isRunning = false;
    dragVelocity = glm::vec3(0);
    // Set directly, not through SetState, so no effect of entering a state runs here.
    state = State::ELEVATOR_IN;
}

void Player::Move(const glm::vec3& move) {
    dragVelocity += move * moveScale;
    const float length = glm::length(dragVelocity);
    // Scales the whole vector, which keeps its direction. With speed 3 and moveScale 4, a drag of
    // 0.5 gives 2; another 0.5 the same way makes 4, cut back to 3.
    if (length > speed) dragVelocity *= speed / length;
}

glm::vec3 Player::GetPosition() const { return GetNode()->Position(); }

void Player::SetPosition(const glm::vec3& position) { GetNode()->SetPosition(position); }

void Player::SetRunning(bool value) {
    // UpdateGame calls this every steered frame; the mirror keeps the animator from being written
    // unless the value changes.
    if (value == isRunning) return;
    isRunning = value;
    if (engine::Animator* model = animator.Get()) model->SetBool("IsRunning", value);
}

void Player::SetState(State value) {
    // Setting the current state again does nothing, so the effects below run once per change.
    if (value == state) return;
    state = value;
    engine::Rigidbody3D* rigidbody = body.Get();
    switch (value) {
        case State::RUN:
            if (rigidbody) {
                rigidbody->SetBodyType(engine::BodyType3D::DYNAMIC);
                rigidbody->SetUseGravity(true);
            }
            break;
        case State::OUT:
            if (rigidbody) {
                // From here UpdateGame places him by hand; gravity and contacts must not move him
                // as well.
                rigidbody->SetBodyType(engine::BodyType3D::KINEMATIC);
                rigidbody->SetUseGravity(false);
            }
            SetRunning(true);
            break;
        case State::ELEVATOR_OUT:
            if (Game* g = game.Get(); g && g->elevatorOut) g->elevatorOut->MoveOut();
            SetRunning(false);
            break;
        case State::ELEVATOR_IN: break;
    }
}

void Player::TriggerEmoji(int index) {
    if (SoundSystem* sounds = SoundSystem::Instance()) sounds->PlaySFX(ExSoundIDs::SFX_SPRING_BOUNCE);
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactLight);
    if (Characters::EmojiHandler* bubble = emoji.Get()) bubble->TriggerEmoji(index);
}

void Player::Run() {
    if (state == State::ELEVATOR_IN) SetState(State::RUN);
}

void Player::SetTargetDirection(const glm::vec3& dir) {
    targetDirection = Helpers::MathUtils::NormalizeAngle(HeadingOf(dir));
}

void Player::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    if (state == State::RUN) {
        if (engine::Rigidbody3D* rigidbody = body.Get()) {
            const glm::vec3 v = rigidbody->Velocity();
            // The vertical speed is kept so that gravity still acts, while zero on the ground
            // stops him as soon as the drag velocity is cleared.
            glm::vec3 next(0, v.y, 0);
            if (glm::length(dragVelocity) >= STILL) {
                targetDirection = Helpers::MathUtils::NormalizeAngle(HeadingOf(dragVelocity));
                next = {dragVelocity.x, v.y, dragVelocity.z};
            }
            rigidbody->SetVelocity(next);
            SetRunning(glm::length(next) >= MIN_SPEED);
        }
    } else if (state == State::OUT) {
        const glm::vec3 position = GetPosition();
        const glm::vec3 delta = outPosition - position;
        const float distance = glm::length(delta);
        // Seen one update after he lands on the point. It also keeps the division by distance
        // below away from zero.
        if (distance < STILL) {
            SetState(State::ELEVATOR_OUT);
        } else {
            targetDirection = Helpers::MathUtils::NormalizeAngle(HeadingOf(delta));
            // The last step lands exactly on the point instead of passing it. At speed 3 and dt
            // 0.02 a step is 0.06, so from 0.05 away he is put on outPosition.
            SetPosition(distance <= speed * dt ? outPosition : position + delta * (speed * dt / distance));
        }
    }
    // The shorter way round, at most rotateSpeed.
    const float turn = std::remainder(targetDirection - direction, 360.0f);
    // From 350 to 10 the difference is -340, which the remainder makes 20. At 720 degrees a second
    // and dt 1/60 he turns 12 in this frame and the other 8 in the next.
    const float most = rotateSpeed * dt;
    direction = Helpers::MathUtils::NormalizeAngle(direction + std::clamp(turn, -most, most));
    if (engine::Node* turned = rotateTransform.Get())
        turned->SetLocalRotation(glm::angleAxis(glm::radians(direction), glm::vec3(0, 1, 0)));
}

void Player::OnTriggerEnter3D(engine::Collider3D& other) {
    const engine::Node* node = other.GetNode();
    if (node->CompareTag("EndZone")) {
        if (!canFinish) TriggerEmoji(EMOJI::RING);
        else if (state == State::RUN) SetState(State::OUT);
    } else if (node->CompareTag("DeadZone") && state == State::RUN) {
        SetLose();
    }
}

void Player::OnCollisionEnter3D(const engine::Collision3D& collision) {
    // Contacts made while he rides or walks out by himself do not count.
    if (state == State::RUN && collision.node && collision.node->CompareTag("Obstacle")) SetLose();
}

void Player::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&Player::emoji>("emoji")
        .Field<&Player::animator>("animator")
        .Field<&Player::outPoint>("outPoint")
        .Field<&Player::speed>("speed")
        .Field<&Player::moveScale>("moveScale")
        .Field<&Player::rotateSpeed>("rotateSpeed")
        .Operation<&Player::Run>("Run");
}

}  // namespace RingBoyGame

ENGINE_REGISTER_COMPONENT(RingBoyGame::Player, "RingBoyGame.Player")
