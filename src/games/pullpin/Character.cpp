/*
 * Runs a character as a state machine: SetState records the new state and fires its animation and
 * side effects, while FixedUpdateGame does the work of the current state on each physics step.
 * Contacts enter through OnTriggerEnter2D, which sorts them by layer and passes them to the
 * Trigger methods, many of which end in SetState. BeginGame has to come first, since it looks up
 * the layers and picks the starting state. Walls, falls and landings are all read from lastPos,
 * the position at the previous step.
 */
#include "games/pullpin/Character.h"

#include <algorithm>

#include "audio/HapticFeedback.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/ShapeColliders2D.h"
#include "engine/tween/Ease.h"
#include "framework/characters/CharacterLook.h"
#include "framework/characters/EmojiHandler.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/LayerLookup.h"
#include "games/pullpin/SameScene.h"
#include "games/pullpin/SoundCues.h"
#include "games/pullpin/Toilet.h"
#include "games/pullpin/hazards/ObstacleItem.h"
#include "games/pullpin/water2d/DropItem.h"

namespace PullThePinGame {

using Characters::EMOJI;
using Characters::FaceID;

// The parameter is unnamed because its type alone picks the overload. The numbers repeat the
// enum's by hand, so a value added there needs a row here too.
const std::vector<std::pair<std::string, int>>& EnumNames(Character::TIED_STATE) {
    static const std::vector<std::pair<std::string, int>> names{{"NONE", 0}, {"HANGING_TIED", 1}, {"CHAIR_TIED", 2}};
    return names;
}

const std::vector<std::pair<std::string, int>>& EnumNames(Character::STATE) {
    static const std::vector<std::pair<std::string, int>> names{
        {"NONE", 0},       {"IDLE", 1},      {"WALK", 2},         {"FALL", 3},      {"WIN", 4},        {"ATTACK", 5},
        {"CHASING", 6},    {"DETECTED", 7},  {"DEAD", 8},         {"FLUSHING", 9},  {"PICK_UP", 10},   {"DANCE", 11},
        {"SLAP", 12},      {"BEING_SLAP", 13}, {"GIVE", 14},      {"GRAB", 15},     {"IN_PAIN", 16},   {"PANIC", 17},
        {"TIE_UP", 18},    {"EXIT_DOOR", 19}, {"FREEZE", 20},     {"CHAIR_TIED", 21}};
    return names;
}

// Takes the authored rotation and gravity scale as the first targets, so OnUpdate starts with no
// turn to make and LateUpdateGame has the right value to restore.
void Character::OnCreate() {
    GameItem::OnCreate();
    if (display) nextRotation = display->Rotation();
    if (body) nextGravityScale = body->gravityScale;
}

void Character::OnUpdate() {
    engine::Node* model = display.Get();
    if (!model) return;
    const glm::quat current = model->Rotation();
    if (current == nextRotation) return;
    // Covers a share of the remaining turn, so the turn slows towards its end: a 0.02 s frame
    // covers 10 * 0.02 = 0.2 of what is left. The cap at 1 keeps frames longer than 0.1 s from
    // overshooting.
    model->SetRotation(glm::slerp(current, nextRotation, std::min(1.0f, Time().deltaTime * TURN_RATE)));
}

void Character::BeginGame() {
    GameItem::BeginGame();
    characterLayer = LayerIndex(*this, CHARACTER_LAYER);
    // This field holds the index of the "Item" layer, where a contact is checked for a Character
    // just as on the character layer.
    girlCharacterLayer = LayerIndex(*this, ITEM_LAYER);
    safeAreaLayer = LayerIndex(*this, "EndPoint");
    deadZoneLayer = LayerIndex(*this, DEADZONE_LAYER);
    waterLayer = LayerIndex(*this, "Water");
    gasLayer = LayerIndex(*this, "Gas");
    obstacleLayer = LayerIndex(*this, "Obstacle");
    // Without this the first step would be compared with the world origin and could pass for a
    // fall or a wall.
    lastPos = glm::vec2(GetNode()->Position());
    characterLook = animator ? animator->GetNode()->GetComponent<Characters::CharacterLook>() : nullptr;
    // Being tied is tested before speed, so a tied character with a speed above 0 does not set off
    // walking; the speed counts once TriggerUnTie lets it go.
    if (tieState == TIED_STATE::HANGING_TIED) {
        SetState(STATE::TIE_UP);
        FaceViewer();
    } else if (tieState == TIED_STATE::CHAIR_TIED) {
        SetState(STATE::CHAIR_TIED);
        FaceViewer();
    } else if (speed > 0) {
        SetState(STATE::WALK);
        FaceAlong({direction, 0});
    } else {
        SetState(STATE::IDLE);
        FaceViewer();
    }
    isGameBegin = true;
}

void Character::EndGame() {
    GameItem::EndGame();
    isGameBegin = false;
}

void Character::FixedUpdateGame(float dt) {
    GameItem::FixedUpdateGame(dt);
    engine::Node* node = GetNode();
    if (!node->ActiveInHierarchy()) return;
    const glm::vec2 position(node->Position());
    switch (state) {
        case STATE::IDLE:
            // Any descent since the last step counts, with no tolerance. SetState stores IDLE in
            // lastState, so the landing leads back to it.
            if (lastPos.y > position.y) SetState(STATE::FALL);
            lastPos = position;
            break;
        case STATE::WALK:
        case STATE::FALL:
        case STATE::CHASING:
        case STATE::PANIC:
            StepMoving(dt);
            break;
        case STATE::FLUSHING:
            // Stops the count once the flush is over, so its ending runs once per flush.
            if (ticker >= FLUSH_TIMER) break;
            ticker += dt;
            if (ticker >= FLUSH_TIMER) {
                ticker = FLUSH_TIMER;
                TriggerHitDeadZone();
                if (Toilet* toilet = hitObstacle.Get()) toilet->Hide();
                hitObstacle = nullptr;
                break;
            }
            // Shrinks fast at first: at 0.25 s the progress is 0.5, the ease gives 0.75 and the
            // scale is 0.25. The scale never reaches 0 here, because the final step leaves the
            // switch above.
            node->SetLocalScale(glm::vec3(1 - engine::EaseValue(engine::Ease::OUT_QUAD, ticker / FLUSH_TIMER)));
            break;
        default:
            break;
    }
}

// Moves the node one step, then judges the result. lastPos was taken after the previous move, so
// the difference also holds what physics did in between: a wall that pushes the body back cancels
// the advance.
void Character::StepMoving(float dt) {
    engine::Node* node = GetNode();
    node->Translate(node->TransformDirection(glm::vec3(direction * speed * dt, 0)));
    const glm::vec2 p(node->Position());
    const glm::vec2 delta = p - lastPos;
    // At speed 1 and a 0.02 s step a free walk advances 0.02, well above WALL_ADVANCE. Speed times
    // step must stay above 0.005, or the character turns around on open floor. Speed 0 is left
    // out, as it would flip on every step.
    if (speed != 0 && glm::dot(delta, direction) <= WALL_ADVANCE) {
        direction = -direction;
        FaceAlong({direction, 0});
    }
    // Only WALK changes to FALL here; a chasing or panicking character keeps its state while it
    // drops.
    if (state == STATE::WALK && p.y < lastPos.y) {
        lastState = STATE::WALK;
        SetState(STATE::FALL);
    }
    if (state == STATE::FALL) {
        if (p.y >= lastPos.y) {
            // The sixth level or rising step in a row ends the fall (6 > 5), and one descending
            // step starts the count again, so a brief catch on an edge is not taken for a landing.
            if (++goUpChecker > MAX_CHECKER) {
                // The argument is passed by value, so SetState can overwrite lastState with FALL
                // and still enter the state that was remembered.
                SetState(lastState);
                TriggerPinAction();
            }
        } else {
            goUpChecker = 0;
        }
    }
    lastPos = p;
}

void Character::LateUpdateGame(float dt) {
    GameItem::LateUpdateGame(dt);
    // A gravity scale changed during a fall stays until the fall ends; in other states it is put
    // back to the authored value here.
    if (state == STATE::FALL) return;
    engine::Rigidbody2D* rb = body.Get();
    if (rb && rb->IsDynamic() && rb->gravityScale != nextGravityScale) rb->gravityScale = nextGravityScale;
}

void Character::OnTriggerEnter2D(engine::Collider2D& other) {
    // A character that is flushing, tied, burning or freezing already has its course set, so
    // further contacts are ignored. Before BeginGame the layer fields are still -1 and cannot be
    // compared.
    if (!isGameBegin || state == STATE::FLUSHING || IsTiedUp() || isOnFire || isOnFreeze) return;
    engine::Node* node = other.GetNode();
    if (!SameScene(node, GetNode())) return;
    const int layer = node->Layer();
    if (layer == deadZoneLayer) {
        TriggerHitDeadZone();
    } else if (layer == characterLayer || layer == girlCharacterLayer) {
        if (Character* character = node->GetComponent<Character>()) TriggerHitOtherCharacter(character);
    } else if (layer == safeAreaLayer) {
        TriggerHitEndPoint(node);
    } else if (layer == obstacleLayer) {
        // The touched collider may belong to a child node, so the obstacle is searched for up the
        // hierarchy.
        if (ObstacleItem* obstacle = node->GetComponentInParent<ObstacleItem>()) TriggerHitObstacle(*obstacle);
    } else if (layer == waterLayer || layer == gasLayer) {
        if (const auto* drop = node->GetComponent<Water2D::DropItem>()) TriggerHitDrop(*drop);
    }
}

void Character::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // A missing node gives -1, which equals the layer fields before BeginGame; the isGameBegin
    // test in OnTriggerEnter2D stops such a contact.
    const int layer = collision.node ? collision.node->Layer() : -1;
    if (!collision.collider || (layer != waterLayer && layer != gasLayer && layer != safeAreaLayer)) return;
    OnTriggerEnter2D(*collision.collider);
}

void Character::TriggerFlush(Toilet& toilet) {
    if (toilet.IsOccupied()) return;
    // Has to be set before SetState, which reads it to move the character to the flush point.
    // Marking the toilet occupied turns away the next character.
    hitObstacle = &toilet;
    toilet.SetOccupied(true);
    SetState(STATE::FLUSHING);
}

void Character::TriggerHitDrop(const Water2D::DropItem& drop) {
    if (state == STATE::DEAD) return;
    // The drop's own type decides, not the layer it was met on. Lava also leaves smoke where the
    // character stood.
    if (drop.dropType == Water2D::DROP_TYPE::GAS) {
        TriggerDead();
    } else if (drop.dropType == Water2D::DROP_TYPE::LAVA) {
        TriggerDead();
        if (Game* g = game.Get()) g->GenerateSmokeFXAt(GetNode()->Position());
    }
}

void Character::TriggerHitObstacle(ObstacleItem& obstacle) {
    // Toilets are handled before the IsDeadly test, so how the toilet moves plays no part in
    // flushing.
    if (obstacle.Type == OBSTACLE_TYPE::TOILET) {
        if (auto* toilet = dynamic_cast<Toilet*>(&obstacle)) TriggerFlush(*toilet);
        return;
    }
    if (!obstacle.IsDeadly()) return;
    if (obstacle.Type == OBSTACLE_TYPE::ANVIL) PlaySound(ExSoundIDs::SFX_ANVIL);
    else PlayRandomSound(ExSoundIDs::SFX_IMPACT_HARD_1, ExSoundIDs::SFX_IMPACT_HARD_3);
    if (Game* g = game.Get(); g && deadFXPoint) g->GenerateHitFXAt(deadFXPoint->Position());
    TriggerDead();
}

int Character::GetLayerMask() {
    // Ground and pin bodies are in the mask so that they block the view: a ray reports what it
    // hits first, and a character behind a wall or a pin is not seen.
    if (raycastMask == -1) raycastMask = LayerMaskOf(*this, {GROUND_LAYER, CHARACTER_LAYER, "PinBody"});
    return raycastMask;
}

void Character::LookAtPos(glm::vec3 position) {
    const float x = GetNode()->Position().x;
    if (position.x < x) direction = {-1, 0};
    else if (position.x > x) direction = {1, 0};
    else return;
    FaceAlong({direction, 0});
}

void Character::TriggerHitDeadZone() { GetNode()->SetActive(false); }

void Character::TriggerSlap() { SetState(STATE::SLAP); }

void Character::TriggerDetected() {
    SetState(STATE::DETECTED);
    // A static body is moved by neither gravity nor pushes, so the character stays where it was
    // detected.
    if (body) body->SetBodyType(engine::BodyType2D::STATIC);
}

void Character::TriggerPain() {
    SetState(STATE::IN_PAIN);
    if (deadCol) deadCol->SetEnabled(true);
    if (groundCheckCol) groundCheckCol->SetEnabled(false);
    // The ghost layer is not in GetLayerMask, and OnTriggerEnter2D does not look for characters on
    // it, so others stop seeing and meeting this one.
    MoveToGhostLayer();
}

void Character::TriggerPanic() { SetState(STATE::PANIC); }

void Character::TriggerDead() {
    SetState(STATE::DEAD);
    if (deadCol) deadCol->SetEnabled(true);
    if (groundCheckCol) groundCheckCol->SetEnabled(false);
    MoveToGhostLayer();
}

void Character::TurnIntoOtherThing() {
    GetNode()->SetActive(false);
    Delete();
}

void Character::TriggerScare() { SetState(STATE::IDLE); }

void Character::TriggerWin() { SetState(STATE::WIN); }

// A deleted character, or one in a state other than standing or walking, does not look for
// targets.
bool Character::CanRayCast() { return !IsDeleted() && (state == STATE::IDLE || state == STATE::WALK); }

// CheckHitTarget both judges and reacts, so a match on the right ends the search and the left ray
// is not cast.
void Character::ForceRayCastBothSide() {
    engine::World* world = GetWorld();
    if (!world || !CanRayCast()) return;
    const int mask = GetLayerMask();
    const auto look = [&](const engine::Ref<engine::Node>& origin, glm::vec2 along) {
        if (!origin) return false;
        const auto hit = engine::Physics2D::Raycast(*world, glm::vec2(origin->Position()), along, LOOK_DISTANCE, mask);
        engine::Node* seen = hit ? hit->node.Get() : nullptr;
        return SameScene(seen, GetNode()) && CheckHitTarget(seen);
    };
    if (look(rightPosition, {1, 0})) return;
    look(leftPosition, {-1, 0});
}

// Wider than the DEAD state: it includes characters in pain, panicking or frozen, and those locked
// by an attack or a grab.
bool Character::IsDead() {
    return state == STATE::DEAD || state == STATE::IN_PAIN || state == STATE::PANIC || state == STATE::FREEZE ||
           isWaitingLose;
}

void Character::TriggerPinAction() {
    if (Game* g = game.Get()) g->TriggerPinAction();
}

// Repeating the current state is ignored, so its trigger is not fired twice. DEAD and
// isWaitingLose lock the machine, and callers get no sign that a change was refused.
void Character::SetState(STATE value) {
    if (value == state || state == STATE::DEAD || isWaitingLose) return;
    // The first state after NONE becomes its own lastState, so a return to lastState does not lead
    // to NONE.
    lastState = state == STATE::NONE ? value : state;
    state = value;
    engine::Rigidbody2D* rb = body.Get();
    const auto holdStill = [rb] {
        // Keeps gravity from pulling a tied character down; the untie methods make the body
        // dynamic again.
        if (rb && rb->IsDynamic()) rb->SetBodyType(engine::BodyType2D::KINEMATIC);
    };
    switch (value) {
        case STATE::IDLE: Fire("idle"); break;
        case STATE::WALK:
            // An idle trigger still pending could otherwise take the animator out of the walk.
            if (animator) animator->ResetTrigger("idle");
            Fire("walk");
            break;
        // Fires no trigger, so the previous animation plays on during the fall.
        case STATE::FALL: goUpChecker = 0; break;
        case STATE::WIN: ShowEmoji(EMOJI::IN_LOVE); Fire("win"); break;
        case STATE::ATTACK:
            if (animator) {
                animator->ResetTrigger("walk");
                Fire("attack");
                // From here SetState refuses every change, DEAD included, and IsDead returns true.
                isWaitingLose = true;
            }
            break;
        case STATE::CHASING: ShowEmoji(EMOJI::HAPPY); Fire("run"); break;
        case STATE::DETECTED: ShowEmoji(EMOJI::AWWW); Fire("detect"); break;
        case STATE::DEAD: ShowEmoji(EMOJI::AWWW); Fire("die"); break;
        case STATE::FLUSHING:
            ShowEmoji(EMOJI::AWWW);
            Fire("idle");
            // FixedUpdateGame counts from here up to FLUSH_TIMER; a value left by another timer
            // would cut the shrinking short.
            ticker = 0;
            if (Toilet* toilet = hitObstacle.Get(); toilet && toilet->flushPoint)
                GetNode()->SetPosition(toilet->flushPoint->Position());
            HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactMedium);
            break;
        case STATE::PICK_UP: ShowEmoji(EMOJI::HAPPY); Fire("pick"); break;
        case STATE::DANCE: ShowEmoji(EMOJI::HAPPY); Fire("dance"); break;
        case STATE::SLAP: ShowEmoji(EMOJI::ANGRY); Fire("slap"); break;
        case STATE::BEING_SLAP: ShowEmoji(EMOJI::SAD); Fire("beingSlap"); break;
        case STATE::GIVE: ShowEmoji(EMOJI::IN_LOVE); Fire("give"); break;
        case STATE::GRAB: Fire("grab"); isWaitingLose = true; break;
        case STATE::IN_PAIN: ShowEmoji(EMOJI::AWWW); Fire("pain"); break;
        case STATE::PANIC:
            ShowEmoji(EMOJI::AWWW);
            Fire("panic");
            // With the default startSpeed of 0.5 this gives 2 units/s. It replaces the walking
            // speed for good, and StepMoving uses it from the next step.
            speed = startSpeed * 4;
            break;
        case STATE::TIE_UP: ShowEmoji(EMOJI::SAD); Fire("tieUp"); holdStill(); break;
        case STATE::EXIT_DOOR:
            ShowEmoji(EMOJI::HAPPY);
            Fire("walk");
            if (rb) rb->SetBodyType(engine::BodyType2D::STATIC);
            break;
        case STATE::CHAIR_TIED: ShowEmoji(EMOJI::SAD); Fire("tieChair"); holdStill(); break;
        default: break;
    }
}

void Character::TriggerOnFire() {
    if (isOnFire) return;
    isOnFire = true;
    SetFace(FaceID::FIRE);
    StartTask(BurnThenDie());
}

engine::Task Character::BurnThenDie() {
    // Plays the panic animation without entering the PANIC state, so the speed is unchanged.
    Fire("panic");
    co_await engine::Seconds(FIRE_TIME);
    TriggerDead();
}

void Character::TriggerOnFreeze() {
    if (isOnFreeze) return;
    isOnFreeze = true;
    StartTask(FreezeThenDie());
}

// Death comes 0.3 + 0.5 = 0.8 s after the start. Animator speed 0 holds the pose, and it goes back
// to 1 at the end so that the death animation can play.
engine::Task Character::FreezeThenDie() {
    SetState(STATE::FREEZE);
    co_await engine::Seconds(FREEZE_HOLD_TIME);
    if (animator) animator->speed = 0;
    co_await engine::Seconds(FREEZE_DEATH_TIME);
    TriggerDead();
    if (animator) animator->speed = 1;
}

void Character::TriggerUnTie(glm::vec2 velocity) {
    if (state != STATE::TIE_UP) return;
    if (engine::Rigidbody2D* rb = body.Get()) {
        // The body was made kinematic for the tied pose, so it is made dynamic before it gets the
        // rope's velocity and falls on from there.
        rb->SetBodyType(engine::BodyType2D::DYNAMIC);
        rb->SetVelocity(velocity);
    }
    tieState = TIED_STATE::NONE;
    if (Game* g = game.Get()) g->SetCharacterParent(GetNode());
    SetState(STATE::FALL);
    // Must follow SetState, which has just stored TIE_UP in lastState; otherwise the landing would
    // put the character back into the tied pose.
    lastState = speed > 0 ? STATE::WALK : STATE::IDLE;
}

void Character::TriggerUnTieFromChair() {
    if (state != STATE::CHAIR_TIED) return;
    if (body) body->SetBodyType(engine::BodyType2D::DYNAMIC);
    tieState = TIED_STATE::NONE;
    SetState(STATE::IDLE);
    // Has to come after the change to IDLE, because CanRayCast refuses a character still in
    // CHAIR_TIED.
    ForceRayCastBothSide();
}

void Character::TransportTo(glm::vec3 position) {
    // Moves with the node so that the next step does not read the jump as a fall or a wall.
    lastPos = glm::vec2(position);
    GetNode()->SetPosition(position);
}

void Character::Fire(const char* trigger) {
    if (animator) animator->SetTrigger(trigger);
}

void Character::ShowEmoji(EMOJI emoji) {
    if (emojiHandler) emojiHandler->TriggerEmoji(emoji);
}

void Character::SetFace(FaceID face) {
    if (characterLook) characterLook->SetFace(face);
}

// Only sets the target; OnUpdate does the turning. The vector must not be zero, since it cannot be
// normalized, nor point straight up or down, as up is the reference axis.
void Character::FaceAlong(glm::vec3 forward) { nextRotation = glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0, 1, 0)); }

void Character::MoveToGhostLayer() { GetNode()->SetLayer(LayerIndex(*this, GHOST_LAYER)); }

// Registers the level data fields; the run-time state is left out and starts from its defaults.
void Character::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&Character::body>("body")
        .Field<&Character::leftPosition>("leftPosition")
        .Field<&Character::rightPosition>("rightPosition")
        .Field<&Character::animator>("animator")
        .Field<&Character::deadFXPoint>("deadFXPoint")
        .Field<&Character::groundCheckCol>("groundCheckCol")
        .Field<&Character::deadCol>("deadCol")
        .Field<&Character::emojiHandler>("emojiHandler")
        .Field<&Character::tieState>("tieState")
        .Field<&Character::speed>("speed")
        .Field<&Character::direction>("direction")
        .Field<&Character::display>("display")
        .Field<&Character::startSpeed>("startSpeed")
        .Operation<&Character::TriggerDead>("TriggerDead")
        .Operation<&Character::TriggerPain>("TriggerPain")
        .Operation<&Character::TriggerPanic>("TriggerPanic")
        .Operation<&Character::TriggerSlap>("TriggerSlap")
        .Operation<&Character::TriggerDetected>("TriggerDetected")
        .Operation<&Character::TriggerWin>("TriggerWin")
        .Operation<&Character::TriggerScare>("TriggerScare")
        .Operation<&Character::TriggerHitDeadZone>("TriggerHitDeadZone")
        .Operation<&Character::TurnIntoOtherThing>("TurnIntoOtherThing")
        .Operation<&Character::TriggerOnFire>("TriggerOnFire")
        .Operation<&Character::TriggerOnFreeze>("TriggerOnFreeze")
        .Operation<&Character::TriggerUnTie>("TriggerUnTie")
        .Operation<&Character::TriggerUnTieFromChair>("TriggerUnTieFromChair")
        .Operation<&Character::ForceRayCastBothSide>("ForceRayCastBothSide");
}

}  // namespace PullThePinGame
