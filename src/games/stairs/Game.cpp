/*
 * Runs the level from touches and timers. UpdateGame moves through three phases: waiting for the
 * first press, turning (willStart) and running (hasStart). While running, presses and the hold
 * timer lead to OnReleasePoop, which asks the character for a poop and kicks the body only if it
 * got one. The character reports back through UpdateDuckStatus and OnWillEnd; the latter sets
 * _willEnd, which shuts off poops, and chains delayed steps up to SetWin or SetLose.
 */
#include "games/stairs/Game.h"

#include "audio/HapticFeedback.h"
#include "audio/SoundSystem.h"
#include "economy/money/MetaController.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tween.h"
#include "framework/game/GameHost.h"
#include "framework/helpers/InputWrapper.h"
#include "games/stairs/CharacterItem.h"

namespace StairPoop {

const std::vector<std::pair<std::string, int>>& EnumNames(ChacraterStatus) {
    static const std::vector<std::pair<std::string, int>> names{{"WALKING", 0}, {"FLYING", 1}, {"WIN", 2}};
    return names;
}

// Only the parts the run cannot do without are demanded; the first one missing is named.
std::string Game::DataFault() const {
    if (!charItem) return "charItem is not set";
    if (!_charBody) return "_charBody is not set";
    if (!tfMoving) return "tfMoving is not set";
    return {};
}

void Game::OnCreate() {
    GameBase::OnCreate();
    // The fly effect stays off until the opening turn is over.
    SetFly(false);
    if (engine::Node* hint = objTutorial.Get()) hint->SetActive(true);
}

void Game::SetFly(bool on) {
    if (engine::ParticleEffect* fly = particleFly.Get()) fly->GetNode()->SetActive(on);
}

void Game::SetHold(bool hold) {
    if (hold == _isHold) return;
    _isHold = hold;
    if (engine::ParticleEffect* smoke = particleSmoke.Get()) {
        if (hold) smoke->Play();
        else smoke->Stop();
    }
}

void Game::After(float seconds, std::function<void()> done) {
    // The tween serves only as a clock: its steps do nothing and its completion calls done.
    engine::Tween::Value(GetNode(), 0, 1, seconds, [](float) {}).OnComplete(std::move(done));
}

void Game::ResetMotion() {
    engine::Rigidbody3D* body = _charBody.Get();
    if (!body) return;
    // Linear damping is passed back unchanged; only the other value is set to 0.
    body->SetDamping(body->LinearDamping(), 0);
    body->SetAngularVelocity(glm::vec3(0));
    body->SetVelocity(glm::vec3(0));
}

void Game::OnReleasePoop() {
    CharacterItem* character = charItem.Get();
    if (!character || !character->OnPoop()) return;
    // The old velocity is cleared before the kick, so a poop dropped in a fast fall lifts the duck
    // as much as one dropped at rest.
    ResetMotion();
    if (engine::Rigidbody3D* body = _charBody.Get()) body->AddForce({0, power, 0});
    // Reached only after a successful drop. With an empty basket the timer stays run out, so a
    // held finger tries again each tick and drops as soon as food arrives.
    currentTime = DETALWAITPOOPTIME;
    if (::BaseGame::GameHost* host = GetGameView()) host->OnAddingMoneyEffect(MetaController::SCOREMONEY);
}

void Game::UpdateDuckStatus(ChacraterStatus status) {
    if (status == currentStatus) return;
    currentStatus = status;
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactLight);
    // Indexed by the value of the status, so the order must follow ChacraterStatus: FLYING is 1
    // and picks "fly".
    static const char* const TRIGGERS[] = {"walk", "fly", "win"};
    if (engine::Animator* duck = duckAnimator.Get()) duck->SetTrigger(TRIGGERS[static_cast<int>(status)]);
}

void Game::OnWillEnd(bool isWin) {
    if (_willEnd) return;
    _willEnd = true;
    SetFly(false);
    engine::Rigidbody3D* body = _charBody.Get();
    // The delayed steps keep this Ref and look the game up again when they run, since it may be
    // gone by then.
    const engine::Ref<Game> self(this);
    if (!isWin) {
        HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactHeavy);
        if (SoundSystem* sounds = SoundSystem::Instance()) sounds->PlaySFX(ExSoundIDs::SFX_IMPACT_HARD_1);
        ResetMotion();
        // Any axes the level had frozen are released, so the knock-back 0.1 s later can push and
        // tip the duck freely.
        if (body) body->SetFreeze(engine::Freeze3D::None());
        After(LOSE_DELAY, [self] {
            Game* g = self.Get();
            if (!g) return;
            if (engine::Rigidbody3D* b = g->_charBody.Get()) b->AddForce(KNOCK_BACK);
            g->SetLose();
        });
        return;
    }
    UpdateDuckStatus(ChacraterStatus::WIN);
    if (body) engine::Tween::Rotate(body->GetNode(), glm::vec3(0), TURN_SECONDS);
    if (engine::Animator* dance = _charAnim.Get()) dance->SetTrigger("dance");
    // The win takes two steps of TURN_SECONDS: at 0.5 s the motion stops, the duck's model starts
    // to turn and the bonus is paid; at 1 s the level is won.
    After(TURN_SECONDS, [self] {
        Game* g = self.Get();
        if (!g) return;
        g->ResetMotion();
        if (engine::Animator* duck = g->duckAnimator.Get())
            engine::Tween::Rotate(duck->GetNode(), glm::vec3(0, 180, 0), TURN_SECONDS);
        CharacterItem* character = g->charItem.Get();
        const int left = character ? static_cast<int>(character->listFoods.size()) : 0;
        if (left > 0)
            if (::BaseGame::GameHost* host = g->GetGameView()) {
                // Each piece left pays SCOREMONEY, so four pieces pay four times that, and the
                // gauge then runs down to 0. With none left, neither happens.
                host->OnAddingMoneyEffect(MetaController::SCOREMONEY * left);
                character->onUpdatePower(true);
            }
        g->After(TURN_SECONDS, [self] {
            if (Game* again = self.Get()) again->SetWin();
        });
    });
}

void Game::UpdateGame(float dt) {
    GameBase::UpdateGame(dt);
    // During the opening turn nothing below runs: no input is read and the duck does not advance.
    if (willStart) return;
    const Helpers::InputWrapper touches(*GetWorld());
    if (!hasStart) {
        // The press that starts the run returns before the hold code, so it drops no poop, and
        // keeping that finger down does not count as holding.
        if (!touches.GetTouchDown(0)) return;
        if (engine::Node* hint = objTutorial.Get()) hint->SetActive(false);
        willStart = true;
        if (engine::Rigidbody3D* body = _charBody.Get())
            engine::Tween::Rotate(body->GetNode(), glm::vec3(0, 180, 0), TURN_SECONDS);
        const engine::Ref<Game> self(this);
        After(TURN_SECONDS, [self] {
            Game* g = self.Get();
            if (!g) return;
            g->SetFly(true);
            g->hasStart = true;
            g->willStart = false;
        });
        return;
    }
    if (touches.GetTouchDown(0) && !_willEnd) {
        HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactLight);
        if (SoundSystem* sounds = SoundSystem::Instance()) sounds->PlaySFX(ExSoundIDs::SFX_IMPACT_SOFT);
        SetHold(true);
        OnReleasePoop();
    }
    if (touches.GetTouchUp(0) && !_willEnd) SetHold(false);
    // The interval is counted down before it is read, so held poops fall DETALWAITPOOPTIME apart
    // rather than a frame later.
    if (_isHold && !_willEnd) {
        // With a 0.2 s interval and 0.03 s ticks, the tick of the press already leaves 0.17, and
        // the sixth tick after it reaches -0.01 and drops the next poop.
        currentTime -= dt;
        if (currentTime <= 0) OnReleasePoop();
    }
    // Not tied to _willEnd, so ticks during the end sequence still move it. At speed 3 a 0.02 s
    // tick adds 0.06 along local z.
    if (engine::Node* mover = tfMoving.Get()) mover->SetLocalPosition(mover->LocalPosition() + glm::vec3(0, 0, speed * dt));
}

void Game::Describe(engine::TypeBuilder& t) {
    GameBase::Describe(t);
    t.Field<&Game::particleSmoke>("particleSmoke")
        .Field<&Game::_charBody>("_charBody")
        .Field<&Game::duckAnimator>("duckAnimator")
        .Field<&Game::charItem>("charItem")
        .Field<&Game::tfMoving>("tfMoving")
        .Field<&Game::particleFly>("particleFly")
        .Field<&Game::objTutorial>("objTutorial")
        .Field<&Game::_charAnim>("_charAnim")
        .Field<&Game::speed>("speed")
        .Field<&Game::power>("power")
        .Field<&Game::DETALWAITPOOPTIME>("DETALWAITPOOPTIME");
}

}  // namespace StairPoop

ENGINE_REGISTER_COMPONENT(StairPoop::Game, "StairPoop.Game")
