/*
 * Runs one level from its start to the win or the loss. BeginGame gathers the active characters
 * and pins and counts the girls; pin actions then re-evaluate locks and count toward the countdown
 * that UpdateGame runs, while CheckTarget counts toward the win. Effects, transformed characters
 * and projectiles are borrowed from pools addressed by a pointer to member, and carry a callback
 * that hands them back to the same slot. Adding a rope brings in the cutter, whose touch handlers
 * turn a swipe into segments the ropes test.
 */
#include "games/pullpin/Game.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/NodeTemplate.h"
#include "framework/characters/EmojiHandler.h"
#include "framework/characters/ParticleSystemLifeCheck.h"
#include "framework/helpers/HandTutorialPath.h"
#include "framework/helpers/NodePool.h"
#include "games/pullpin/Character.h"
#include "games/pullpin/LayerLookup.h"
#include "games/pullpin/Pin.h"
#include "games/pullpin/RopeItem.h"
#include "games/pullpin/SubChar.h"
#include "games/pullpin/projectiles/Bullet.h"

namespace PullThePinGame {

namespace {
// A missing parent gives an empty list, and disabled components are left out.
template <class T>
std::vector<engine::Ref<T>> ActiveUnder(const engine::Ref<engine::Node>& parent) {
    std::vector<engine::Ref<T>> refs;
    if (!parent) return refs;
    std::vector<T*> found;
    parent->GetComponentsInChildren(found);
    for (T* item : found)
        if (item->Enabled()) refs.emplace_back(item);
    return refs;
}
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares NodePool,
// and the unique_ptr members need the complete type to destroy it.
Game::Game() = default;
Game::~Game() = default;

void Game::OnCreate() {
    GameBase::OnCreate();
    characterLayer = LayerIndex(*this, Character::CHARACTER_LAYER);
}

void Game::BeginGame(bool isRefresh) {
    GameBase::BeginGame(isRefresh);
    // GenerateFXAt never makes a pool, so the smoke and hit pools must exist before play starts.
    InitializePool(&Game::smokeFXPool, smokeFXTemplate);
    InitializePool(&Game::hitFXPool, hitFXTemplate);
    characters = ActiveUnder<Character>(charactersParent);
    pins = ActiveUnder<Pin>(pinsParent);
    // Only girls count as targets: a level with two girls and a villain gets maxTarget 2.
    for (const auto& ref : characters)
        if (Character* character = ref.Get(); character && character->GetRole() == ROLE::GIRL) ++maxTarget;
    if (tutorial) tutorial->TriggerTutorial();
}

void Game::UpdateGame(float dt) {
    GameBase::UpdateGame(dt);
    if (!isWillLose) return;
    currentCoutdown += dt;
    // The limit must be exceeded, not just met: with MaxTimeLose 2 and frames of 0.5 s, the fourth
    // frame reaches 2.0 and the fifth loses.
    if (currentCoutdown > MaxTimeLose) SetLose();
}

void Game::DismissTutorial() {
    if (tutorial) tutorial->Dismiss();
}

void Game::TriggerPinRunning() {
    for (const auto& ref : characters)
        if (Character* character = ref.Get()) character->TriggerPinRunning();
}

// The references were collected at level start, so a character or pin destroyed since then yields
// null and is skipped.
void Game::TriggerUnlockedPins() {
    for (const auto& ref : characters)
        if (Character* character = ref.Get()) character->TriggerPinFinish();
    for (const auto& ref : pins)
        if (Pin* pin = ref.Get()) pin->TriggerUnlocked();
}

void Game::TriggerLockedPins() { DismissTutorial(); }

// Locks are released first, so the characters look around in the level as the action left it.
void Game::TriggerPinAction() {
    TriggerUnlockedPins();
    for (const auto& ref : characters)
        if (Character* character = ref.Get()) character->ForceRayCastBothSide();
    // `pins` keeps its level-start length even when pins are destroyed, so the threshold stays
    // fixed: with three pins, the third action starts the countdown.
    if (++pulledNumber >= static_cast<int>(pins.size())) OnWillLose();
}

// With two girls the first call leaves target at 1 and the second reaches 2 and wins.
void Game::CheckTarget() {
    if (++target >= maxTarget) SetWin();
}

// The flag is never cleared here, and setting it again does not restart the seconds already
// counted.
void Game::OnWillLose() {
    if (autoCheckLose) isWillLose = true;
}

void Game::SetCharacterParent(engine::Node* node) {
    engine::Node* parent = charactersParent.Get();
    if (node && parent && node->Parent() != parent) node->SetParent(parent, true);
}

// A filled slot is left alone, which makes repeated calls harmless. Without a world or template
// the slot stays empty, so a later call can still fill it.
void Game::InitializePool(PoolSlot slot, const engine::Ref<engine::NodeTemplate>& source) {
    engine::World* world = GetWorld();
    if (this->*slot || !world || !source) return;
    this->*slot = std::make_unique<Helpers::NodePool>(*world, *source, 1, GetNode());
}

void Game::InitializeDuckPool() { InitializePool(&Game::duckPool, duckPref); }
void Game::InitializeFatGuyPool() { InitializePool(&Game::fatGuyPool, fatGuyPref); }
void Game::InitializePoisonPool() { InitializePool(&Game::poisonPool, poisonTemplate); }
void Game::InitializeSandwichPool() { InitializePool(&Game::sandwichPool, sandwichTemplate); }
void Game::InitializeFootballPool() { InitializePool(&Game::footballPool, footballTemplate); }
void Game::InitializeBoogerPool() { InitializePool(&Game::boogerPool, boogerTemplate); }
// GenerateExplosionFXAt does not make this pool itself; until this has run, explosions are
// silently skipped.
void Game::InitializeExplosionPool() { InitializePool(&Game::explosionPool, explosionFXTemplate); }

// The callback captures the slot rather than the pool and holds the level by Ref, so an effect
// that stops after the level or its pool is gone does nothing. It is set before Play so that the
// stop finds it in place.
void Game::GenerateFXAt(PoolSlot slot, glm::vec3 position) {
    Helpers::NodePool* pool = (this->*slot).get();
    auto* effect = pool ? pool->Get<Characters::ParticleSystemLifeCheck>() : nullptr;
    if (!effect) return;
    engine::Node* node = effect->GetNode();
    node->SetPosition(position);
    node->SetActive(true);
    const engine::Ref<Game> self(this);
    effect->ItemStoppedCallback = [self, slot](engine::Node* stopped) {
        if (Game* g = self.Get(); g && g->*slot) (g->*slot)->Deactive(stopped);
    };
    effect->Play();
}

void Game::GenerateHitFXAt(glm::vec3 position) { GenerateFXAt(&Game::hitFXPool, position); }
void Game::GenerateSmokeFXAt(glm::vec3 position) { GenerateFXAt(&Game::smokeFXPool, position); }
void Game::GenerateExplosionFXAt(glm::vec3 position) { GenerateFXAt(&Game::explosionPool, position); }

// Places a pooled character and turns only its display, leaving the root's rotation alone. The
// pool must already exist; SpawnDuckAt and SpawnFatGuyAt see to that.
void Game::SpawnSubCharAt(PoolSlot slot, glm::vec3 position, glm::quat rotation, bool lose) {
    Helpers::NodePool* pool = (this->*slot).get();
    SubChar* sub = pool ? pool->Get<SubChar>() : nullptr;
    if (!sub) return;
    engine::Node* node = sub->GetNode();
    node->SetPosition(position);
    if (sub->display) sub->display->SetRotation(rotation);
    // Only ever raised: a later spawn with lose false does not take back an earlier request to
    // lose.
    if (lose) shouldLose = true;
    const engine::Ref<Game> self(this);
    sub->subCharDisableEvent = [self, slot](engine::Node* ended) {
        if (Game* g = self.Get()) g->OnSubCharDisabled(slot, ended);
    };
    AddObject(sub);
    node->SetActive(true);
    if (sub->emoji) sub->emoji->TriggerEmoji(Characters::EMOJI::SAD);
}

// The node goes back to its pool before the loss is declared. The flag belongs to the level, not
// to the spawn: if a duck spawned with lose false ends after a fat man was spawned with lose true,
// the duck's end loses.
void Game::OnSubCharDisabled(PoolSlot slot, engine::Node* node) {
    if (Helpers::NodePool* pool = (this->*slot).get()) pool->Deactive(node);
    if (shouldLose) SetLose();
}

void Game::SpawnDuckAt(glm::vec3 position, glm::quat rotation, bool lose) {
    InitializeDuckPool();
    SpawnSubCharAt(&Game::duckPool, position, rotation, lose);
}

void Game::SpawnFatGuyAt(glm::vec3 position, glm::quat rotation, bool lose) {
    InitializeFatGuyPool();
    SpawnSubCharAt(&Game::fatGuyPool, position, rotation, lose);
}

// Makes the pool on the first throw of its kind, then prepares one projectile on the z = 0 plane.
// Activation comes last, after position, direction, owner and the return callback are set and the
// level has registered it.
void Game::Throw(PoolSlot slot, const engine::Ref<engine::NodeTemplate>& source, glm::vec2 position,
                 glm::vec3 direction, engine::Node* thrower) {
    InitializePool(slot, source);
    Helpers::NodePool* pool = (this->*slot).get();
    Bullet* bullet = pool ? pool->Get<Bullet>() : nullptr;
    if (!bullet) return;
    engine::Node* node = bullet->GetNode();
    node->SetPosition({position, 0});
    bullet->SetDirection(direction);
    bullet->SetOwner(thrower);
    bullet->StartFlying();
    const engine::Ref<Game> self(this);
    bullet->deactiveObj = [self, slot](engine::Node* spent) {
        if (Game* g = self.Get(); g && g->*slot) (g->*slot)->Deactive(spent);
    };
    AddObject(bullet);
    node->SetActive(true);
}

void Game::ThrowFootball(glm::vec2 position, glm::vec3 direction, engine::Node* thrower) {
    Throw(&Game::footballPool, footballTemplate, position, direction, thrower);
}

void Game::ThrowBooger(glm::vec2 position, glm::vec3 direction, engine::Node* thrower) {
    Throw(&Game::boogerPool, boogerTemplate, position, direction, thrower);
}

void Game::ThrowPoison(glm::vec2 position, glm::vec3 direction, engine::Node* thrower) {
    Throw(&Game::poisonPool, poisonTemplate, position, direction, thrower);
}

void Game::ThrowSandwich(glm::vec2 position, glm::vec3 direction, engine::Node* thrower) {
    Throw(&Game::sandwichPool, sandwichTemplate, position, direction, thrower);
}

// Adding the same rope twice keeps one entry. Each call also asks for the cutter, which is a no-op
// once it exists.
void Game::AddRopeItem(RopeItem* item) {
    if (!item) return;
    const engine::Ref<RopeItem> ref(item);
    if (std::find(ropesItem.begin(), ropesItem.end(), ref) == ropesItem.end()) ropesItem.push_back(ref);
    GenerateCutter();
}

void Game::GenerateCutter() {
    engine::World* world = GetWorld();
    if (cutter || !cutterObj || !world) return;
    engine::Node* node = engine::Instantiate(*world, *cutterObj, GetNode());
    if (!node) return;
    // The search includes inactive nodes. A template without a trail is destroyed again and
    // `cutter` stays empty, so the touch handlers keep ignoring input.
    cutter = node->GetComponentInChildren<engine::TrailRenderer>(true);
    if (!cutter) {
        engine::LogError("PullThePinGame.Game: cutterObj \"" + cutterObj->Path() + "\" has no TrailRenderer");
        engine::Destroy(node);
        return;
    }
    // Inactive until a press, so no trail shows before the first swipe.
    node->SetActive(false);
}

void Game::RemoveRopeItem(RopeItem* item) { std::erase(ropesItem, engine::Ref<RopeItem>(item)); }

void Game::CheckRopeItemCut(glm::vec3 from, glm::vec3 to) {
    // Drops ropes destroyed without unregistering; their references now test false.
    std::erase_if(ropesItem, [](const engine::Ref<RopeItem>& ref) { return !ref; });
    // A cut unregisters its rope, so the walk goes over a copy.
    const std::vector<engine::Ref<RopeItem>> ropes = ropesItem;
    // Each reference is resolved only when its turn comes, since cutting one rope may have
    // destroyed or cut another in the copy.
    for (const auto& ref : ropes)
        if (RopeItem* rope = ref.Get(); rope && !rope->IsRopeCut()) rope->CheckCut(from, to);
}

// Checks both the event data and the cutter, so the handlers may dereference them once this
// returns true.
bool Game::AcceptsCutterPointer(const engine::PointerEventData* data) const {
    return data && data->IsPrimary() && cutter;
}

void Game::OnCutterPointerDown(const engine::PointerEventData* data) {
    if (!AcceptsCutterPointer(data)) return;
    isTouchClicked = true;
    engine::TrailRenderer* trail = cutter.Get();
    engine::Node* node = trail->GetNode();
    node->SetPosition({data->pressWorldPosition.x, data->pressWorldPosition.y, 0});
    // Cleared after the move; otherwise the trail could draw a streak from the end of the last
    // swipe to the new press.
    trail->Clear();
    if (!node->ActiveSelf()) node->SetActive(true);
}

void Game::OnCutterDrag(const engine::PointerEventData* data) {
    if (!AcceptsCutterPointer(data) || !isTouchClicked) return;
    engine::Node* node = cutter->GetNode();
    const glm::vec3 point(data->worldPosition.x, data->worldPosition.y, 0);
    // The node's position is still the previous finger point, so the test must come before the
    // move. Pressing at (0,0) and dragging to (1,0), then (3,1), tests (0,0) to (1,0) and then
    // (1,0) to (3,1), leaving no gap.
    CheckRopeItemCut(node->Position(), point);
    node->SetPosition(point);
}

// Only ends the swipe: drags are ignored until the next press, and the trail's node stays active.
void Game::OnCutterPointerUp(const engine::PointerEventData* data) {
    if (!AcceptsCutterPointer(data)) return;
    isTouchClicked = false;
}

// The strings are the names under which level data and events reach these members. Pools, counters
// and flags are left out, being runtime state.
void Game::Describe(engine::TypeBuilder& t) {
    GameBase::Describe(t);
    t.Field<&Game::charactersParent>("charactersParent")
        .Field<&Game::pinsParent>("pinsParent")
        .Field<&Game::hitFXTemplate>("hitFXTemplate")
        .Field<&Game::smokeFXTemplate>("smokeFXTemplate")
        .Field<&Game::explosionFXTemplate>("explosionFXTemplate")
        .Field<&Game::duckPref>("duckPref")
        .Field<&Game::fatGuyPref>("fatGuyPref")
        .Field<&Game::autoCheckLose>("autoCheckLose")
        .Field<&Game::cutterObj>("cutterObj")
        .Field<&Game::poisonTemplate>("poisonTemplate")
        .Field<&Game::sandwichTemplate>("sandwichTemplate")
        .Field<&Game::footballTemplate>("footballTemplate")
        .Field<&Game::boogerTemplate>("boogerTemplate")
        .Field<&Game::tutorial>("tutorial")
        .Field<&Game::MaxTimeLose>("MaxTimeLose")
        .Operation<&Game::OnWillLose>("OnWillLose")
        .Operation<&Game::DismissTutorial>("DismissTutorial")
        .Operation<&Game::TriggerPinAction>("TriggerPinAction")
        .Operation<&Game::OnCutterPointerDown>("OnCutterPointerDown")
        .Operation<&Game::OnCutterDrag>("OnCutterDrag")
        .Operation<&Game::OnCutterPointerUp>("OnCutterPointerUp");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::Game, "PullThePinGame.Game")
