/*
 * Moves the poop each frame according to status: in flight it eases toward the guide point and the
 * road's heading, and on the road it advances by distance travelled. Touch handlers only change
 * rotateRank; UpdateGame hands that to the poop, which may call SetStatus back to lift itself off.
 * OnLanded brings it down again by turning its position into a road distance. BeginGame has to run
 * before any sliding, because Slide wins as soon as currentDis passes the distance measured there.
 */
#include "games/park/Game.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "audio/HapticFeedback.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/BezierPath.h"
#include "framework/helpers/CameraShake.h"
#include "games/park/PoopItem.h"

namespace ParkGame {

namespace {
constexpr float SHAKE_TIME = 0.3f;
}

const std::vector<std::pair<std::string, int>>& EnumNames(Game::STATUS) {
    static const std::vector<std::pair<std::string, int>> names{
        {"NONE", 0}, {"FLYING_UP", 1}, {"FLYING", 2}, {"SLIDE", 3}};
    return names;
}

std::string Game::DataFault() const {
    if (!charactor) return "charactor: the poop is not set";
    if (!roadPath) return "roadPath: the level has no road";
    // Written as a negated comparison so that a NaN length is reported too, as with steerRange
    // below.
    if (!(roadPath->Length() > 0)) return "roadPath (node \"" + roadPath->GetNode()->Name() + "\") has no length";
    if (!tfDirection) return "tfDirection: the guide point is not set";
    if (!tfLandedObject) return "tfLandedObject is not set";
    if (!(steerRange > 0)) return "steerRange: the finger travel of a full steer must be above 0";
    return {};
}

void Game::BeginGame(bool isRefresh) {
    GameBase::BeginGame(isRefresh);
    distance = roadPath ? roadPath->Length() : 0;
    currentDis = 0;
    rotateRank = 0;
    isStartMove = false;
    status = STATUS::FLYING;
}

void Game::SetStatus(STATUS value) {
    // Steering built up in the air is dropped on touchdown; a leftover full steer would lift the
    // poop again on the next tick.
    if (value == STATUS::SLIDE) rotateRank = 0;
    if (value == STATUS::FLYING_UP) {
        currentTimeUp = TIMEUP;
        rotateRank = 0;
    }
    status = value;
}

void Game::OnLanded() {
    const PoopItem* poop = charactor.Get();
    if (!poop || !roadPath) return;
    // The slide resumes at the road point nearest the touchdown, so road covered in flight counts
    // as progress.
    currentDis = roadPath->ClosestDistanceAlongPath(poop->GetNode()->Position());
    SetStatus(STATUS::SLIDE);
}

void Game::OnShake() {
    if (Helpers::CameraShake* shake = _cameShake.Get()) shake->Shake(SHAKE_TIME);
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactHeavy);
}

void Game::UpdateGame(float dt) {
    GameBase::UpdateGame(dt);
    PoopItem* poop = charactor.Get();
    if (!poop || !roadPath) return;
    // Passed on before status is read: a full steer switches SLIDE to FLYING_UP here, and the same
    // frame already flies.
    poop->UpdateCensor(rotateRank);
    if (status == STATUS::FLYING_UP || status == STATUS::FLYING) Fly(dt);
    else if (status == STATUS::SLIDE) Slide(dt);
}

void Game::Fly(float dt) {
    engine::Node* node = charactor->GetNode();
    glm::vec3 target = tfDirection ? tfDirection->Position() : node->Position();
    if (status == STATUS::FLYING_UP) {
        currentTimeUp -= dt;
        if (currentTimeUp < 0) {
            currentTimeUp = 0;
            status = STATUS::FLYING;
        }
        target.y += CLIMB;
    }
    // Covers a share of the remaining way: dt 0.02 gives 0.02 * 5 = 0.1 of it. The clamp keeps a
    // frame longer than 0.2 s from overshooting the target.
    node->SetPosition(glm::mix(node->Position(), target, std::clamp(dt * FOLLOW_RATE, 0.0f, 1.0f)));
    const float turn = rotateRank * rotateSpeed * std::clamp(dt * FOLLOW_RATE, 0.0f, 1.0f);
    // At full steer, rotateSpeed 10 and dt 0.02 this turns 1 * 10 * 0.1 = 1 degree. Multiplying on
    // the left turns about the parent's y axis, not the poop's own tilted one.
    node->SetLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * node->LocalRotation());
    // Turning to the road's heading below it, as the marker on the road does.
    const glm::vec3 here = node->Position();
    const float along = roadPath->ClosestDistanceAlongPath(here);
    const glm::quat lean = roadPath->RotationAtDistance(along, engine::EndOfPathInstruction::STOP);
    node->SetRotation(glm::slerp(node->Rotation(), lean, std::clamp(dt * TURN_RATE, 0.0f, 1.0f)));
    if (engine::Node* marker = tfLandedObject.Get()) {
        marker->SetPosition(roadPath->ClosestPointOnPath(here));
        marker->SetRotation(lean);
    }
}

void Game::Slide(float dt) {
    currentDis += moingSpeed * dt;
    if (currentDis > distance) {
        // Ends touch tracking, so later drags no longer steer.
        isStartMove = false;
        SetWin();
        return;
    }
    engine::Node* node = charactor->GetNode();
    node->SetPosition(roadPath->PointAtDistance(currentDis, engine::EndOfPathInstruction::STOP));
    // Faces the point one frame's travel ahead, which makes the poop follow the road's bends.
    node->LookAt(roadPath->PointAtDistance(currentDis + moingSpeed * dt, engine::EndOfPathInstruction::STOP));
}

glm::vec3 Game::ViewOrigin() const { return tfCamera ? tfCamera->Position() : glm::vec3(0); }

void Game::UpdateTouchDown() {
    if (isStartMove) {
        // Zero stands for "no previous sample": the next drag step then only records its position,
        // so putting the finger down elsewhere does not jump the steering.
        lastPosition = glm::vec3(0);
        return;
    }
    isStartMove = true;
    lastPosition -= ViewOrigin();  // measured in the view, like the drags
}

void Game::UpdateTouchDrag(glm::vec3 worldPosition) {
    if (!isStartMove) return;
    const glm::vec3 p = worldPosition - ViewOrigin();
    if (lastPosition != glm::vec3(0)) {
        detalX = p.x - lastPosition.x;
        // With steerRange 2, a 0.5 step adds 0.25, so 0.9 becomes 1.15 and is clamped to 1. The
        // limits are exactly the values that UpdateCensor treats as a full steer.
        rotateRank = std::clamp(rotateRank + detalX / steerRange, -1.0f, 1.0f);
    }
    lastPosition = p;
}

void Game::UpdateTouchUp() {
    lastPosition = glm::vec3(0);
    rotateRank = 0;
}

void Game::Describe(engine::TypeBuilder& t) {
    GameBase::Describe(t);
    t.Field<&Game::charactor>("charactor")
        .Field<&Game::_cameShake>("_cameShake")
        .Field<&Game::roadPath>("roadPath")
        .Field<&Game::tfLandedObject>("tfLandedObject")
        .Field<&Game::tfDirection>("tfDirection")
        .Field<&Game::tfCamera>("tfCamera")
        .Field<&Game::moingSpeed>("moingSpeed")
        .Field<&Game::rotateSpeed>("rotateSpeed")
        .Field<&Game::TIMEUP>("TIMEUP")
        .Field<&Game::steerRange>("steerRange")
        .Operation<&Game::OnShake>("OnShake");
}

}  // namespace ParkGame

ENGINE_REGISTER_COMPONENT(ParkGame::Game, "ParkGame.Game")
