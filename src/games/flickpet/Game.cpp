/*
 * Runs the sling's cycle of load, aim, shoot and score, with stronger gravity while the level is
 * played. BeginGame starts the first Load, which hands the food over through objShoot and
 * canShoot; touches move the marker, and the release goes to Shoot, which starts the next Load.
 * OnScore advances the stars, the bar and the toilet, and starts the win. The timed steps are
 * tasks that fetch their nodes again after a wait, since a node may be gone by then.
 */
#include "games/flickpet/Game.h"

#include <algorithm>

#include "audio/HapticFeedback.h"
#include "economy/money/MetaController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/NodeTemplate.h"
#include "engine/tween/Tween.h"
#include "framework/characters/Emoji.h"
#include "framework/game/GameHost.h"
#include "framework/game/GameSounds.h"
#include "framework/game/Shown.h"
#include "framework/helpers/CameraShake.h"
#include "games/flickpet/FoodItem.h"

namespace FlickPetGame {

using BaseGame::SetShown;

// The argument only picks the overload by type; its value is not read. The list is static, so the
// returned reference stays valid.
const std::vector<std::pair<std::string, int>>& EnumNames(FOODTYPE) {
    static const std::vector<std::pair<std::string, int>> names{{"CAT", 0}, {"DOG", 1}, {"PARROT", 2}, {"TUTRLE", 3}};
    return names;
}

namespace {
constexpr float AIM_HEIGHT = 3;
// FlickPetBot works out its press from its own copy of this depth, so the two have to change
// together.
constexpr float AIM_DEPTH = -2;
constexpr float SHAKE_SECONDS = 0.5f;
}  // namespace

void Game::BeginGame(bool isRefresh) {
    GameBase::BeginGame(isRefresh);
    AddFood();
    engine::Physics3DWorld& physics = engine::Physics3DWorld::Of(*GetWorld());
    // Saved only when gravity is not already changed, so a second BeginGame does not compound it:
    // with -10 and power 2 the level gets -20 each time, not -40.
    if (!gravityChanged) _currentGravity = physics.Gravity();
    physics.SetGravity({0, _currentGravity.y * power, 0});
    gravityChanged = true;
}

// Both EndGame and OnDestroy come here; the flag makes the second call do nothing, so a gravity
// set by others in between is not overwritten.
void Game::RestoreGravity() {
    if (!gravityChanged) return;
    gravityChanged = false;
    if (engine::World* world = GetWorld()) engine::Physics3DWorld::Of(*world).SetGravity(_currentGravity);
}

void Game::EndGame(bool isRefresh) {
    GameBase::EndGame(isRefresh);
    RestoreGravity();
}

// A level left without its end (unloaded mid-play) gives the world its gravity back too.
void Game::OnDestroy() { RestoreGravity(); }

void Game::AddFood() {
    // One load at a time: the flag is held from here until Load finishes or gives up.
    if (isAddFood) return;
    isAddFood = true;
    StartTask(Load());
}

engine::Task Game::Load() {
    co_await engine::Seconds(0.5);
    engine::Node* holder = tfFood.Get();
    const engine::NodeTemplate* source =
        foodTemplates.empty() ? nullptr : foodTemplates[Rand().RangeInt(0, static_cast<int>(foodTemplates.size()) - 1)].Get();
    engine::Node* food = holder && source ? engine::Instantiate(*GetWorld(), *source, holder) : nullptr;
    if (!food) {
        // Released on failure too, or AddFood would refuse every later load.
        isAddFood = false;
        co_return;
    }
    food->SetLocalPosition(glm::vec3(0));
    if (engine::Node* aim = tfFoodPos.Get()) {
        glm::vec3 at = aim->LocalPosition();
        at.x = 0;
        aim->SetLocalPosition(at);
    }
    if (FoodItem* item = food->GetComponent<FoodItem>()) AddObject(item);
    if (engine::Animator* sling = _slingAnimator.Get()) sling->SetTrigger("prepare");
    // Held as a Ref because the food may be destroyed during the wait; a raw pointer would dangle.
    const engine::Ref<engine::Node> loaded(food);
    co_await engine::Seconds(0.1);
    isAddFood = false;
    if (!loaded) co_return;
    objShoot = loaded->GetComponent<engine::Rigidbody3D>();
    // Shooting opens only now, 0.6 s after the load began, and only if the food has a body.
    // isShoot is kept as the opposite, which also lets Rotate turn the sling again.
    canShoot = objShoot.IsSet();
    isShoot = !canShoot;
}

void Game::UpdateTouchDown() {
    isTouchInside = true;
    UpdatePosition(lastPosition);
    SetShown(objTutorial, false);
}

void Game::OnDrag(const engine::PointerEventData* data) {
    if (data && data->IsPrimary() && isTouchInside) UpdatePosition(data->worldPosition);
}

// Only the finger's x is used; height and depth are fixed, so a finger at x = 1 puts the marker at
// (1, 3, -2) and dragging up or down changes nothing.
void Game::UpdatePosition(const glm::vec3& touchPos) {
    engine::Node* ball = objBall.Get();
    if (!ball) return;
    ball->SetPosition({touchPos.x, AIM_HEIGHT, AIM_DEPTH});
    if (engine::Node* aim = tfFoodPos.Get()) aim->LookAt(ball->Position());
}

void Game::UpdateTouchUp() {
    isTouchInside = false;
    // A release while the next food is still loading shoots nothing. Clearing canShoot before
    // Shoot keeps one food to one shot.
    if (!canShoot) return;
    canShoot = false;
    Shoot();
}

void Game::Shoot() {
    engine::Rigidbody3D* body = objShoot.Get();
    if (isShoot || !body || isWin) return;
    isShoot = true;
    // The body has to be dynamic before the push, as a kinematic one ignores forces.
    body->SetBodyType(engine::BodyType3D::DYNAMIC);
    body->SetUseGravity(true);
    if (engine::Animator* sling = _slingAnimator.Get()) sling->SetTrigger("action");
    // With shootPower 130 this is 3900 along the food's y and 3120 along its z, about 51 degrees
    // above its z axis. shootPower changes the strength, not the angle.
    body->AddRelativeForce(glm::vec3(0, shootPower * 30, shootPower * 24), engine::ForceMode3D::FORCE);
    // Taken out of the holder so that the food in flight no longer follows it, nor vanishes when
    // OnScore hides tfFood at the win.
    body->GetNode()->SetParent(nullptr, true);
    objShoot = nullptr;
    AddFood();
}

void Game::Rotate(float da) {
    if (isShoot) return;
    // A request of 75 is held at 60, and one of -75 at -60.
    const glm::vec3 turn(0, std::clamp(da, -60.0f, 60.0f), 0);
    if (engine::Node* sling = tfRotate.Get()) sling->SetLocalEulerAngles(turn);
    if (engine::Rigidbody3D* food = objShoot.Get()) food->GetNode()->SetLocalEulerAngles(turn);
}

void Game::OnScore(int s) {
    if (isWin) return;
    // Read before the points are added, so the first point lights _stars[0]; scores past the last
    // star light none.
    if (_score >= 0 && _score < static_cast<int>(_stars.size()))
        if (engine::Animator* star = _stars[_score].Get()) star->SetTrigger("active");
    _score = std::max(_score + s, 0);
    // Reached or passed, since s may be more than 1. isWin then blocks further scores and shots
    // during the second WinSoon waits.
    if (_score >= CompleteScore) {
        StartTask(WinSoon());
        SetShown(tfFood, false);
        isWin = true;
    }
    OnUpdatePosition();
    ::BaseGame::GameHost* host = GetGameView();
    if (host && CompleteScore > 0) host->FillBar(static_cast<float>(_score) / static_cast<float>(CompleteScore));
    if (engine::ParticleEffect* effect = _correct.Get()) effect->Play();
    ::BaseGame::PlaySound(ExSoundIDs::SFX_TOILET_SPLASH);
    if (Helpers::CameraShake* shake = _cameraShake.Get()) shake->Shake(SHAKE_SECONDS);
    if (host) host->OnAddingMoneyEffect(MetaController::SCOREMONEY);
    ::BaseGame::PlayRandomSound(ExSoundIDs::SFX_COLLECT_ITEM_1, ExSoundIDs::SFX_COLLECT_ITEM_4);
    if (Characters::Emoji* bubble = _emoji.Get()) bubble->OnRandomHappy();
}

engine::Task Game::WinSoon() {
    co_await engine::Seconds(1);
    SetWin();
}

void Game::OnUpdatePosition() {
    engine::Node* toilet = tfToilet.Get();
    if (tfToiletPosition.empty() || !toilet) return;
    // Steps before use and wraps: from the initial 0, three places are visited as 1, 2, 0. A
    // missing place still uses up its step, so the next point tries the one after it.
    lPos = (lPos + 1) % static_cast<int>(tfToiletPosition.size());
    engine::Node* place = tfToiletPosition[lPos].Get();
    if (!place) return;
    // Under its new parent the toilet's target is local zero, which SettleToilet slides it to and
    // FlickPetBot checks to tell that it stands still.
    toilet->SetParent(place, true);
    SetShown(objBlocks, false);
    StartTask(SettleToilet());
}

engine::Task Game::SettleToilet() {
    co_await engine::Seconds(0.5);
    if (engine::Node* toilet = tfToilet.Get()) engine::Tween::LocalMove(toilet, glm::vec3(0), 0.2f);
    // Matches the slide's 0.2 s, so the blocks return as the toilet arrives, 0.7 s after the move
    // began; change both times together.
    co_await engine::Seconds(0.2);
    SetShown(objBlocks, true);
}

std::string Game::DataFault() const {
    if (!tfFood || !tfFoodPos || !objBall) return "tfFood, tfFoodPos, objBall: the sling's holder, its aim and the marker are needed";
    if (!tfToilet) return "tfToilet: the toilet is missing";
    if (foodTemplates.empty()) return "foodTemplates: no food to load";
    // Load may pick any entry, so a single empty one is reported here by its index. The first
    // fault found is the one returned, and an empty string means none.
    for (size_t i = 0; i < foodTemplates.size(); ++i)
        if (!foodTemplates[i]) return "foodTemplates[" + std::to_string(i) + "]: missing";
    return {};
}

void Game::Describe(engine::TypeBuilder& t) {
    GameBase::Describe(t);
    t.Field<&Game::_cameraShake>("_cameraShake")
        .Field<&Game::_emoji>("_emoji")
        .Field<&Game::objBall>("objBall")
        .Field<&Game::objTutorial>("objTutorial")
        .Field<&Game::tfRotate>("tfRotate")
        .Field<&Game::tfFood>("tfFood")
        .Field<&Game::tfFoodPos>("tfFoodPos")
        .Field<&Game::objBlocks>("objBlocks")
        .Field<&Game::_slingAnimator>("_slingAnimator")
        .Field<&Game::tfToiletPosition>("tfToiletPosition")
        .Field<&Game::tfToilet>("tfToilet")
        .Field<&Game::_stars>("_stars")
        .Field<&Game::foodTemplates>("foodTemplates")
        .Field<&Game::_correct>("_correct")
        .Field<&Game::CompleteScore>("CompleteScore")
        .Field<&Game::power>("power")
        .Field<&Game::shootPower>("shootPower")
        .Operation<&Game::OnDrag>("OnDrag")
        .Operation<&Game::Rotate>("Rotate");
}

}  // namespace FlickPetGame

ENGINE_REGISTER_COMPONENT(FlickPetGame::Game, "FlickPetGame.Game")
