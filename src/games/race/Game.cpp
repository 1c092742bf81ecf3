/*
 * Sets up the race, turns the player's drags into height changes and reports how far the character
 * has run. BeginGame measures the start and the distance once, and UpdateGame then fills the
 * host's bar from them each tick. Touch input counts only after the first press, and OnDestroy
 * undoes what the race changed outside itself, the physics gravity and the rolling sound.
 */
#include "games/race/Game.h"

#include "audio/HapticFeedback.h"
#include "audio/SoundSystem.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "framework/game/GameHost.h"
#include "games/race/AutoRoadItem.h"

namespace RaceGame {

std::string Game::DataFault() const {
    if (!roadItem) return "roadItem: the player's runner is not set";
    if (!tfWin) return "tfWin: the finish is not set";
    if (!objChar) return "objChar: the player's character is not set";
    // Written as a negated comparison so that a position that is not a number is reported too.
    if (!(tfWin->Position().z > objChar->Position().z)) return "tfWin: the finish is not ahead of the player's character";
    return {};
}

void Game::BeginGame(bool isRefresh) {
    GameBase::BeginGame(isRefresh);
    engine::Physics3DWorld& physics = engine::Physics3DWorld::Of(*GetWorld());
    // BeginGame may run more than once. Only the first run reads the gravity, since a second would
    // take newGravity for the one to give back.
    if (!hasGravity) {
        currentGravity = physics.Gravity();
        hasGravity = true;
    }
    physics.SetGravity(newGravity);
    isStartMove = false;
    startZ = objChar ? objChar->Position().z : 0;
    distance = tfWin && objChar ? tfWin->Position().z - startZ : 0;
}

// Start at z 10, finish at 90: at z 30 the answer is 20 / 80 = 0.25. It is not clamped, so past
// the finish it exceeds 1.
float Game::Progress() const {
    if (!objChar || !(distance > 0)) return 0;
    return (objChar->Position().z - startZ) / distance;
}

void Game::UpdateGame(float dt) {
    GameBase::UpdateGame(dt);
    if (::BaseGame::GameHost* host = GetGameView()) host->FillBar(Progress());
}

void Game::UpdateTouchDown() {
    if (!isStartMove) {
        isStartMove = true;
        if (SoundSystem* sounds = SoundSystem::Instance()) sounds->PlayRollSFX();
        return;  // the press position is where the first drag is measured from
    }
    lastPosition = glm::vec3(0);
}

void Game::UpdateTouchDrag(glm::vec3 worldPosition) {
    if (!isStartMove) return;
    // A zero lastPosition stands for no earlier point, so the first drag after a release only
    // records where the finger is and the runner does not jump.
    if (lastPosition != glm::vec3(0)) {
        detalY = worldPosition.y - lastPosition.y;
        if (AutoRoadItem* runner = roadItem.Get()) runner->OnMoveY(detalY);
    }
    lastPosition = worldPosition;
}

void Game::UpdateTouchUp() { lastPosition = glm::vec3(0); }

void Game::OnGetMoney() {
    if (::BaseGame::GameHost* host = GetGameView()) host->OnAddingMoneyEffect(0);
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactHeavy);
    if (SoundSystem* sounds = SoundSystem::Instance())
        sounds->PlaySFX(static_cast<int>(ExSoundIDs::SFX_COLLECT_ITEM_1) + Rand().RangeInt(0, 3));
}

void Game::OnShake() { HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactHeavy); }

void Game::OnDestroy() {
    // A game that never began took no gravity and must not put back the zero default.
    if (hasGravity)
        if (engine::World* world = GetWorld()) engine::Physics3DWorld::Of(*world).SetGravity(currentGravity);
    if (SoundSystem* sounds = SoundSystem::Instance()) sounds->ForceStopRollSFX();
    GameBase::OnDestroy();
}

void Game::Describe(engine::TypeBuilder& t) {
    GameBase::Describe(t);
    t.Field<&Game::roadItem>("roadItem")
        .Field<&Game::tfWin>("tfWin")
        .Field<&Game::objChar>("objChar")
        .Operation<&Game::OnShake>("OnShake");
}

}  // namespace RaceGame

ENGINE_REGISTER_COMPONENT(RaceGame::Game, "RaceGame.Game")
