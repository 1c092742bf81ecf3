/*
 * Runs a series of dives: a diver is brought in, a press sends it along an arc, and its landing
 * leads to the next dive, a retry or the win. SetStatus starts BringIn for ADDING_NEW, BringIn
 * ends in READY_TARGET, and UpdateGame turns a press into JUMP and advances the diver until Land.
 * A diver sits in animationItem while arriving and moves to currenItem when ready, so UpdateGame
 * cannot move it early. isJumpCorrect chooses between timing the press against a moving toilet and
 * steering among strewn items.
 */
#include "games/dive/Game.h"

#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "audio/HapticFeedback.h"
#include "audio/SoundSystem.h"
#include "economy/money/MetaController.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/NodeTemplate.h"
#include "engine/tween/Tween.h"
#include "framework/characters/Emoji.h"
#include "framework/game/GameHost.h"
#include "framework/helpers/CameraMoving.h"
#include "framework/helpers/CameraShake.h"
#include "framework/helpers/ObjectFollow.h"
#include "games/dive/PoopItem.h"
#include "games/dive/TargetMoving.h"

namespace DiveGame {

namespace {
// Where along the arc the strewn items lie.
constexpr float ITEM_PLACES[] = {0.35f, 0.55f, 0.75f, 0.95f};
// Half the width of the strip: items lie at x from -0.5 to 0.5.
constexpr float ITEM_SPREAD = 0.5f;
}  // namespace

void LevelData::Describe(engine::TypeBuilder& t) {
    t.Field<&LevelData::rotate>("rotate").Field<&LevelData::speed>("speed").Field<&LevelData::distance>("distance");
}

const std::vector<std::pair<std::string, int>>& EnumNames(Game::Status) {
    static const std::vector<std::pair<std::string, int>> names{
        {"WAIT", 0}, {"READY_TARGET", 1}, {"JUMP", 2}, {"ADDING_NEW", 3}};
    return names;
}

std::string Game::DataFault() const {
    if (!tfStartPos || !tfMidlePos || !tfEndPos) return "tfStartPos, tfMidlePos, tfEndPos: the arc needs all three";
    if (!poopTemplate) return "poopTemplate: the diver's template is not set";
    if (!tfStartPosition) return "tfStartPosition: where divers appear is not set";
    if (isJumpCorrect && (!_tartgetMove || !tftargetMoving)) return "_tartgetMove, tftargetMoving: a timing level needs its toilet";
    // The parent matters only on steering levels, since BringIn strews items on no others.
    if (!isJumpCorrect && !objItems.empty() && !tfObstacle) return "tfObstacle: strewn items need a parent";
    if (CompleteScore < 1) return "CompleteScore: at least one dive";
    // Written as a negated > so that NaN is refused too, which a plain <= 0 test would let
    // through.
    if (!(correctPos > 0) || !(moingSpeed > 0)) return "correctPos and moingSpeed must be above 0";
    return {};
}

// A cubic Bezier curve whose two inner control points are both tfMidlePos, so the arc is pulled
// towards that point without reaching it. With heights 4, 6 and 0, t = 0.5 gives 0.5 + 4.5 + 0 =
// 5. The three nodes must exist, which DataFault checks.
glm::vec3 Game::ArcPoint(float t) const {
    const glm::vec3 a = tfStartPos->Position(), m = tfMidlePos->Position(), b = tfEndPos->Position();
    const float u = 1 - t;
    return u * u * u * a + 3 * u * u * t * m + 3 * u * t * t * m + t * t * t * b;
}

void Game::BeginGame(bool isRefresh) {
    GameBase::BeginGame(isRefresh);
    currentDis = 0;
    currentScore = 0;
    // Written directly because SetStatus ignores a status that is already current: a restart
    // during ADDING_NEW would otherwise bring in no diver.
    _status = Status::WAIT;
    SetStatus(Status::ADDING_NEW);
}

void Game::SetStatus(Status value) {
    if (value == _status) return;
    _status = value;
    SoundSystem* sounds = SoundSystem::Instance();
    switch (value) {
        case Status::ADDING_NEW: {
            currentDis = 0;
            timeMove = 0;
            OnShowWind(false);
            TargetMoving* target = _tartgetMove.Get();
            // Each dive takes the entry at currentScore, so a retry gets the same one again. Once
            // the entries run out, the toilet keeps its last settings: with 3 entries, a fourth
            // dive moves like the third.
            if (target && currentScore < static_cast<int>(levelData.size())) {
                const LevelData& dive = levelData[static_cast<size_t>(currentScore)];
                // rotate is in degrees about the vertical axis.
                target->GetNode()->SetLocalRotation(glm::angleAxis(glm::radians(dive.rotate), glm::vec3(0, 1, 0)));
                target->speed = dive.speed;
                target->distance = dive.distance;
            }
            if (target) target->GetNode()->SetActive(false);
            isAddingPoop = true;
            StartTask(BringIn());
            break;
        }
        case Status::JUMP:
            if (sounds) sounds->PlaySFX(ExSoundIDs::SFX_JUMP);
            FollowDiver();
            if (sounds) sounds->PlaySpinSFX();
            break;
        case Status::READY_TARGET:
            if (TargetMoving* target = _tartgetMove.Get()) target->GetNode()->SetActive(true);  // its sweep restarts
            OnShowWind(false);
            break;
        case Status::WAIT: break;
    }
}

engine::Task Game::BringIn() {
    // The frame's wait lets the caller, Land for one, finish its own work before the next diver is
    // made.
    co_await engine::NextFrame();
    engine::Node* parent = tfStartPosition.Get();
    const engine::NodeTemplate* source = poopTemplate.Get();
    engine::Node* node = parent && source ? engine::Instantiate(*GetWorld(), *source, parent) : nullptr;
    PoopItem* diver = node ? node->GetComponent<PoopItem>() : nullptr;
    // Without a parent, a template or a PoopItem on the new node the task ends here, and no dive
    // becomes ready.
    if (!diver) co_return;
    diver->game = this;
    animationItem = diver;
    node->SetLocalPosition({0, 0, BRING_IN_FROM});
    diver->OnSetStatus(PoopStatus::RUN);
    engine::Tween::LocalMove(node, glm::vec3(0), BRING_IN_TIME);
    co_await engine::Seconds(BRING_IN_TIME);
    // Read again through the reference, since the diver may have been destroyed during the wait
    // and the raw pointer would not show it.
    if (PoopItem* arrived = animationItem.Get()) arrived->OnSetStatus(PoopStatus::IDLE);
    isAddingPoop = false;
    if (!isJumpCorrect) OnAddingObstacle();
    // Only the first dive moves the camera rig on. The camera's resting place is recorded after
    // the rig has had time to settle, and every ReturnCamera glides back to it, so this has to
    // come before the call below.
    if (isFirstTime) {
        isFirstTime = false;
        co_await engine::Seconds(RIG_DELAY);
        if (Helpers::CameraMoving* rig = _cameraMove.Get()) rig->MoveToNextPos();
        co_await engine::Seconds(RIG_SETTLE);
        if (const Helpers::ObjectFollow* follower = _cameraFollow.Get()) startCamPos = follower->GetNode()->Position();
    }
    ReturnCamera();
    co_await engine::Seconds(SETTLE_TIME);
    // From here UpdateGame can move the diver; the handover comes before READY_TARGET so that a
    // press always finds it.
    currenItem = animationItem;
    animationItem = nullptr;
    SetStatus(Status::READY_TARGET);
}

void Game::ReturnCamera() {
    Helpers::ObjectFollow* follower = _cameraFollow.Get();
    if (!follower) return;
    // The follower lets go first, as it and the glide would both be placing the same node. The
    // tween is kept in cameraReturn so that FollowDiver can cancel it.
    follower->isMoving = false;
    cameraReturn = engine::Tween::Move(follower->GetNode(), startCamPos, CAMERA_RETURN_TIME).SetEase(engine::Ease::OUT_BACK);
}

void Game::FollowDiver() {
    Helpers::ObjectFollow* follower = _cameraFollow.Get();
    const PoopItem* diver = currenItem.Get();
    if (!follower || !diver) return;
    // A press soon after the diver is ready finds the glide back still running: it would hold the
    // camera against the follower, so the follower takes over from wherever the glide got to.
    cameraReturn.Cancel();
    follower->tfFlowObject = diver->GetNode();
    follower->OnUpdatePosition();
    follower->isMoving = true;
}

void Game::OnAddingObstacle() {
    engine::Node* parent = tfObstacle.Get();
    if (!parent || objItems.empty()) return;
    for (size_t i = 0; i < parent->ChildCount(); ++i) engine::Destroy(parent->Child(i));
    for (const float t : ITEM_PLACES) {
        const engine::NodeTemplate* source = objItems[static_cast<size_t>(Rand().RangeInt(0, static_cast<int>(objItems.size()) - 1))].Get();
        engine::Node* item = source ? engine::Instantiate(*GetWorld(), *source, parent) : nullptr;
        if (!item) continue;
        const glm::vec3 p = ArcPoint(t);
        // Height and depth come from the arc, but x is drawn around world 0, so the items lie to
        // either side of the diver's path.
        item->SetPosition({Rand().Range(-ITEM_SPREAD, ITEM_SPREAD), p.y, p.z});
    }
}

void Game::OnShowWind(bool isShow) {
    isShowedWind = isShow;
    if (engine::Node* hint = tutorial.Get()) hint->SetActive(isShow);
    engine::ParticleEffect* wind = windParticle.Get();
    if (!wind) return;
    // An effect that is already playing is left to run on, not started afresh.
    if (isShow && !wind->IsPlaying()) wind->Play();
    else if (!isShow) wind->Stop();
}

void Game::OnCollectMoney() {
    if (::BaseGame::GameHost* host = GetGameView()) {
        host->OnAddingMoneyEffect(0);
        if (SoundSystem* sounds = SoundSystem::Instance())
            sounds->PlaySFX(static_cast<int>(ExSoundIDs::SFX_COLLECT_ITEM_1) + Rand().RangeInt(0, 3));
    }
}

void Game::UpdateGame(float dt) {
    GameBase::UpdateGame(dt);
    if (isJumpCorrect && tfEndPos && tftargetMoving) {
        const glm::vec3 toilet = tftargetMoving->Position();
        // The arc's end takes over the toilet's x and z each tick and keeps its own height, so the
        // dive heads for the toilet and Land can judge by this node.
        tfEndPos->SetPosition({toilet.x, tfEndPos->Position().y, toilet.z});
    }
    const auto* input = GetWorld()->GetSystem<engine::InputSystem>();
    const std::optional<engine::PointerState> pointer = input ? input->PrimaryPointer() : std::nullopt;
    // Without a pointer the last position stands in, which makes the sideways movement zero.
    const glm::vec2 finger = pointer ? pointer->screenPosition : glm::vec2(lastPos);
    if (pointer && pointer->phase == engine::PointerFramePhase::BEGAN) {
        isHold = true;
        lastPos = glm::vec3(finger, 0);
        // A press at any other time only marks the finger as held, which still lets it steer a
        // dive in progress.
        if (_status == Status::READY_TARGET) {
            SetStatus(Status::JUMP);
            if (PoopItem* diver = currenItem.Get()) diver->OnSetStatus(PoopStatus::JUMP);
            if (TargetMoving* target = _tartgetMove.Get()) target->OnStop();
        }
    } else if (!pointer || pointer->phase == engine::PointerFramePhase::ENDED) {
        isHold = false;
    }

    PoopItem* diver = currenItem.Get();
    if (_status != Status::JUMP || !diver) return;
    timeMove += dt;
    const bool fast = currentDis < FAST_SHARE * correctPos;
    // The first FAST_SHARE of the way goes at triple speed: with moingSpeed 0.3 and a tick of 0.02
    // s, that is 0.018 a tick, then 0.006. The acceleration term comes on top and grows with the
    // time spent in the dive.
    currentDis += moingSpeed * dt * (fast ? 3 : 1) + timeMove * acceleration;
    // The two flags are equal exactly when the wind is wrong, shown in the fast part or hidden in
    // the slow one, so OnShowWind runs only at a change.
    if (fast == isShowedWind) OnShowWind(!fast);
    if (currentDis <= correctPos) {
        diver->GetNode()->SetPosition(ArcPoint(currentDis));
        if (isHold) {
            diver->OnMovingX((finger.x - lastPos.x) * STEER_PER_PIXEL);
            // Moved up each tick so that only new finger travel steers; otherwise the same drag
            // would be applied again and again.
            lastPos = glm::vec3(finger, 0);
        }
        return;
    }
    Land(*diver);
}

void Game::Land(PoopItem& diver) {
    OnShowWind(false);
    SoundSystem* sounds = SoundSystem::Instance();
    if (sounds) sounds->ForceStopSpinSFX();
    // Cleared at once, so UpdateGame stops moving this diver and cannot land it a second time.
    currenItem = nullptr;
    const auto impact = [&] {
        if (sounds) sounds->PlaySFX(static_cast<int>(ExSoundIDs::SFX_IMPACT_HARD_1) + Rand().RangeInt(0, 2));
        HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactHeavy);
        if (Helpers::CameraShake* shake = _shake.Get()) shake->Shake(SHAKE_TIME);
    };
    const auto scored = [&] {
        if (Characters::Emoji* bubble = _emoji.Get()) bubble->OnRandomHappy();
        if (engine::ParticleEffect* burst = completeParticle.Get()) burst->Play();
        if (sounds) sounds->PlaySFX(ExSoundIDs::SFX_TOILET_SPLASH);
        engine::Destroy(diver.GetNode());
    };
    const auto missed = [&] {
        diver.OnSetStatus(PoopStatus::DIE);
        if (Characters::Emoji* bubble = _emoji.Get()) bubble->OnRandomAngry();
    };
    // Distance is measured from the world's origin, so that is where the goal lies: on a timing
    // level for the arc's end, which tracks the toilet, on a steering level for the diver's
    // sideways node or, without one, the diver itself. An end at (0.3, 0, 0.4) is 0.5 off and hits
    // if detalDistance is at least 0.5.
    const float off = isJumpCorrect ? glm::length(tfEndPos->Position())
                                    : glm::length(diver.tfMovingX ? diver.tfMovingX->Position() : diver.GetNode()->Position());
    const bool hit = off <= detalDistance;
    if (isJumpCorrect && !hit) {
        missed();
        SetStatus(Status::ADDING_NEW);  // the same dive again
        impact();
        return;
    }
    if (hit) scored();
    else missed();
    // A timing level gets here only on a hit, while a steering level counts misses as well, so it
    // ends after CompleteScore dives however they went.
    ++currentScore;
    impact();
    Counted();
}

void Game::Counted() {
    if (::BaseGame::GameHost* host = GetGameView()) {
        host->FillBar(static_cast<float>(currentScore) / static_cast<float>(CompleteScore));
        host->OnAddingMoneyEffect(MetaController::SCOREMONEY);
    }
    // The last dive goes straight to the win without bringing in another diver.
    if (currentScore < CompleteScore) SetStatus(Status::ADDING_NEW);
    else SetWin();
}

void Game::OnDestroy() {
    // The game can be torn down in the middle of a dive, before Land has stopped the spinning
    // sound.
    if (SoundSystem* sounds = SoundSystem::Instance()) sounds->ForceStopSpinSFX();
    GameBase::OnDestroy();
}

void Game::Describe(engine::TypeBuilder& t) {
    GameBase::Describe(t);
    // levelData is registered as "LevelData", the one name here that differs from its member's.
    t.Field<&Game::CompleteScore>("CompleteScore")
        .Field<&Game::levelData>("LevelData")
        .Field<&Game::_cameraMove>("_cameraMove")
        .Field<&Game::tfStartPos>("tfStartPos")
        .Field<&Game::tfMidlePos>("tfMidlePos")
        .Field<&Game::tfEndPos>("tfEndPos")
        .Field<&Game::poopTemplate>("poopTemplate")
        .Field<&Game::tfStartPosition>("tfStartPosition")
        .Field<&Game::_tartgetMove>("_tartgetMove")
        .Field<&Game::tftargetMoving>("tftargetMoving")
        .Field<&Game::_cameraFollow>("_cameraFollow")
        .Field<&Game::completeParticle>("completeParticle")
        .Field<&Game::windParticle>("windParticle")
        .Field<&Game::_shake>("_shake")
        .Field<&Game::tfObstacle>("tfObstacle")
        .Field<&Game::objItems>("objItems")
        .Field<&Game::detalDistance>("detalDistance")
        .Field<&Game::isJumpCorrect>("isJumpCorrect")
        .Field<&Game::moingSpeed>("moingSpeed")
        .Field<&Game::acceleration>("acceleration")
        .Field<&Game::correctPos>("correctPos")
        .Field<&Game::_emoji>("_emoji")
        .Field<&Game::tutorial>("tutorial");
}

}  // namespace DiveGame

ENGINE_REGISTER_COMPONENT(DiveGame::Game, "DiveGame.Game")
