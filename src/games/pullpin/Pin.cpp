/*
 * Runs a pin as a state machine: touch handlers and trigger hits pick a state, mostly through
 * SetState, and UpdateGame plays the timed motions. BeginGame has to come first, because it fills
 * the world positions, the direction and the layer index that the drag, the rays and the slides
 * all read. A drag sends the body along the line directly while ACTIVE, whereas RUNNING and
 * GO_BACK interpolate from currentPos with ticker as their clock. HasBlockedTarget chooses between
 * ACTIVE and LOCKED, and is asked again when a press ends or a click arrives.
 */
#include "games/pullpin/Pin.h"

#include <algorithm>

#include "audio/HapticFeedback.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tween/Ease.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/LayerLookup.h"
#include "games/pullpin/PinShape.h"
#include "games/pullpin/SoundCues.h"
#include "shell/frametasks/DelayRun.h"

namespace PullThePinGame {

const std::vector<std::pair<std::string, int>>& EnumNames(Pin::STATE) {
    static const std::vector<std::pair<std::string, int>> names{{"NONE", -1},   {"ACTIVE", 0},  {"LOCKED", 1},
                                                                {"DONE", 2},    {"RUNNING", 3}, {"GO_BACK", 4},
                                                                {"SWITCH_DIR", 5}};
    return names;
}

// Reports only the first fault found. startPin is tested for null before its child count is read.
// MOVE_TIMER and the distance are checked because UpdateGame divides by the one and BeginGame
// normalizes the other; writing !(MOVE_TIMER > 0) rejects NaN as well.
std::string Pin::LevelDataFault() const {
    if (!body) return "no body";
    if (!startPin || !endPin) return "startPin and endPin must be set";
    if (startPin->ChildCount() == 0) return "startPin has no child";
    if (!targetPoint) return "no targetPoint";
    if (!(MOVE_TIMER > 0)) return "MOVE_TIMER must be above 0";
    if (glm::length(targetPoint->Position() - GetNode()->Position()) < 1e-5f) return "targetPoint is at the pin itself";
    return {};
}

void Pin::BeginGame() {
    GameItem::BeginGame();
    if (const std::string fault = LevelDataFault(); !fault.empty()) {
        engine::LogError("Pin \"" + GetNode()->Name() + "\": " + fault + "; the pin stays still");
        state = STATE::NONE;
        return;
    }
    const glm::vec3 position = GetNode()->Position();
    // The rays look no farther than the pin travels: with RaycastLength 5 and a target 3 units
    // away, the length becomes 3.
    RaycastLength = std::min(RaycastLength, glm::length(targetPoint->Position() - position));
    defaultPos = position;
    destinationPos = targetPoint->Position();
    direction = glm::normalize(destinationPos - defaultPos);
    colliderLayer = LayerIndex(*this, "Pin");
    // HasBlockedTarget reads defaultPos, direction, RaycastLength and colliderLayer, so this has
    // to come after them.
    state = HasBlockedTarget() ? STATE::LOCKED : STATE::ACTIVE;
}

void Pin::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    if (state == STATE::GO_BACK) {
        if (ticker < GOBACK_TIMER) {
            ticker += dt;
            // The state turns ACTIVE in the same frame that issues the last move; the clamped
            // ticker makes the ratio 1, so that move goes to defaultPos itself.
            if (ticker >= GOBACK_TIMER) {
                ticker = GOBACK_TIMER;
                state = STATE::ACTIVE;
            }
        }
        MoveBody(glm::mix(currentPos, defaultPos, engine::EaseValue(engine::Ease::OUT_QUAD, ticker / GOBACK_TIMER)));
    } else if (state == STATE::RUNNING && ticker < MOVE_TIMER) {
        ticker = std::min(ticker + dt, MOVE_TIMER);
        MoveBody(glm::mix(currentPos, destinationPos, engine::EaseValue(engine::Ease::OUT_QUAD, ticker / MOVE_TIMER)));
        if (ticker >= MOVE_TIMER) {
            if (IsElevator) SetState(STATE::SWITCH_DIR);
            else state = STATE::DONE;
        }
    }
}

// Entering RUNNING does not set currentPos, so callers store the starting point first; GO_BACK
// takes it from the node. The state is assigned before the side effects, so level code called from
// here already sees the new value.
void Pin::SetState(STATE value) {
    if (value == state) return;
    state = value;
    switch (value) {
        case STATE::SWITCH_DIR:
            std::swap(defaultPos, destinationPos);
            direction = glm::normalize(destinationPos - defaultPos);
            // The head marks the end the player pulls, so it crosses to the other end with the direction.
            if (engine::Node* head = knot.Get()) {
                const glm::vec3 at = head->LocalPosition();
                head->SetLocalPosition({-at.x, at.y, at.z});
            }
            // Still in SWITCH_DIR here, so the lock update the level runs leaves this pin alone.
            if (Game* g = game.Get()) g->TriggerPinAction();
            SetState(STATE::ACTIVE);
            break;
        case STATE::GO_BACK:
            ticker = 0;
            currentPos = GetNode()->Position();
            isTouchDown = false;
            break;
        case STATE::RUNNING:
            ticker = 0;
            HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactLight);
            PlaySound(ExSoundIDs::SFX_POP_BUBBLE);
            if (Game* g = game.Get()) {
                g->DismissTutorial();
                g->TriggerPinRunning();
            }
            break;
        default:
            break;
    }
}

// The pin's own body is skipped because the rays start at its ends and can meet its own colliders.
// Hits without a rigidbody do not count, and an unresolved layer or a length of zero or less reads
// as no hit.
bool Pin::RayHitsOtherPin(const glm::vec3& origin, const glm::vec3& dir, float length) const {
    engine::World* world = GetWorld();
    if (!world || colliderLayer < 0 || length <= 0) return false;
    const int mask = static_cast<int>(engine::LayerBit(colliderLayer));
    for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll(*world, origin, dir, length, mask)) {
        const engine::Rigidbody2D* other = hit.rigidbody.Get();
        if (other && other->GetNode() != GetNode()) return true;
    }
    return false;
}

// Casts up to three rays around the swept band: from the rear end and from the front end along
// direction, then from one far end to the other. A canOverlap pin, or one lacking its markers,
// reports a free path.
bool Pin::HasBlockedTarget() {
    if (canOverlap || !startPin || startPin->ChildCount() == 0 || !endPin) return false;
    const engine::Node* pin = GetNode();
    const glm::vec3 startOffset = pin->TransformPoint(startPin->Child(0)->LocalPosition()) - pin->Position();
    const glm::vec3 rear = defaultPos + startOffset;
    const glm::vec3 front = endPin->Position();
    if (RayHitsOtherPin(rear, direction, RaycastLength)) return true;
    if (RayHitsOtherPin(front, direction, RaycastLength)) return true;
    // The cross segment at the far end of the swept band.
    const glm::vec3 reach = direction * RaycastLength;
    const glm::vec3 across = (front + reach) - (rear + reach);
    const float length = glm::length(across);
    // Coinciding ends give length 0; testing that first keeps the division from running.
    return length > 0 && RayHitsOtherPin(rear + reach, across / length, length);
}

void Pin::TriggerUnlocked() {
    if (state != STATE::ACTIVE && state != STATE::LOCKED) return;
    if (HasBlockedTarget()) {
        if (state == STATE::ACTIVE) SetState(STATE::LOCKED);
    } else if (state == STATE::LOCKED) {
        SetState(STATE::ACTIVE);
    }
}

void Pin::OnShakingDone() { shaking = {}; }

void Pin::OnPointerDown(const engine::PointerEventData* data) {
    if (!data) return;
    if (state == STATE::LOCKED) {
        HapticFeedback::Generate(GetWorld(), UIFeedbackType::Error);
        PlaySound(ExSoundIDs::SFX_CLANK);
        // One shake at a time: a press during a shake still clanks and vibrates but starts no
        // second one.
        if (knot && !shaking.IsRunning())
            shaking = StartTask(Tarvex::Utils::StartShaking(knot.Get(), SHAKE_TIME, SHAKE_RANGE, [this] { OnShakingDone(); }));
    } else if (state == STATE::ACTIVE) {
        isTouchDown = true;
        startDot = glm::dot(data->pressWorldPosition, direction);
    }
}

void Pin::OnDrag(const engine::PointerEventData* data) {
    if (!data || state != STATE::ACTIVE || !isTouchDown) return;
    const float d = glm::dot(data->worldPosition, direction) - startDot;
    nextDot = d;
    // The body reaches a move only at the next physics step, so the pin is where it was just sent.
    glm::vec3 position = GetNode()->Position();
    if (d > 0) {
        position = defaultPos + d * direction;
        MoveBody(position);
    }
    if (glm::length(position - defaultPos) >= MAX_DISTANCE) {
        currentPos = position;
        SetState(STATE::RUNNING);
        isTouchDown = false;
    }
}

// A release short of MAX_DISTANCE still completes the pull from where the node is; with the path
// blocked, the pin stays ACTIVE and no run starts.
void Pin::OnPointerUp(const engine::PointerEventData* data) {
    if (!data || state != STATE::ACTIVE || !isTouchDown) return;
    isTouchDown = false;
    if (HasBlockedTarget()) return;
    currentPos = GetNode()->Position();
    SetState(STATE::RUNNING);
}

void Pin::OnClick(const engine::PointerEventData* data) {
    if (!data || state != STATE::ACTIVE) return;
    if (HasBlockedTarget()) {
        // The node is placed directly, not through MoveBody, so that SetState reads the jumped
        // position as currentPos and the slide back starts there.
        GetNode()->SetPosition(defaultPos + direction * blockedDistance);
        SetState(STATE::GO_BACK);
        return;
    }
    currentPos = GetNode()->Position();
    SetState(STATE::RUNNING);
}

void Pin::OnTriggerEnter2D(engine::Collider2D& other) {
    if (state == STATE::NONE || state == STATE::LOCKED || canOverlap || colliderLayer < 0) return;
    if (other.GetNode()->Layer() != colliderLayer) return;
    // For a pin already sliding back this does nothing, so further hits do not restart its ticker.
    SetState(STATE::GO_BACK);
    startDot = nextDot;
}

void Pin::MoveBody(const glm::vec3& position) {
    if (engine::Rigidbody2D* rb = body.Get()) rb->MovePosition({position.x, position.y});
}

void Pin::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&Pin::canOverlap>("canOverlap")
        .Field<&Pin::IsElevator>("IsElevator")
        .Field<&Pin::knot>("knot")
        .Field<&Pin::body>("body")
        .Field<&Pin::startPin>("startPin")
        .Field<&Pin::endPin>("endPin")
        .Field<&Pin::pinShape>("pinShape")
        .Field<&Pin::targetPoint>("targetPoint")
        .Field<&Pin::MOVE_TIMER>("MOVE_TIMER")
        .Field<&Pin::blockedDistance>("blockedDistance")
        .Field<&Pin::RaycastLength>("RaycastLength")
        .Operation<&Pin::OnPointerDown>("OnPointerDown")
        .Operation<&Pin::OnDrag>("OnDrag")
        .Operation<&Pin::OnPointerUp>("OnPointerUp")
        .Operation<&Pin::OnClick>("OnClick")
        .Operation<&Pin::TriggerUnlocked>("TriggerUnlocked");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::Pin, "PullThePinGame.Pin")
