/*
 * Runs the level as a state machine: PLAYING pours while the screen is touched, CLOSE_LID waits
 * for the lid, and SWITCHING slides the row on or wins after the last box. EnterState does the
 * one-time work of a phase and UpdateGame polls it each tick. A full box starts the HUD's
 * countdown, whose end comes back through OnFinishProgression and closes the lid. BeginGame has to
 * run first, because it builds the pools, finds the boxes and looks up the layers that the foam
 * pieces compare against.
 */
#include "games/fillup/Game.h"

#include <algorithm>

#include "audio/HapticFeedback.h"
#include "audio/SoundSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/NodeTemplate.h"
#include "engine/tween/Tweens.h"
#include "framework/game/GameHost.h"
#include "framework/helpers/InputWrapper.h"
#include "games/fillup/Box.h"
#include "games/fillup/Foam.h"
#include "games/fillup/HUD.h"
#include "games/fillup/Spawner.h"

namespace FillUpGame {

// The numbers repeat the values of the enum and have to change together with them.
const std::vector<std::pair<std::string, int>>& EnumNames(Game::STATE) {
    static const std::vector<std::pair<std::string, int>> names{{"NONE", 0},      {"PLAYING", 1}, {"CLOSE_LID", 2},
                                                                {"SWITCHING", 3}, {"DEAD", 4},    {"WIN", 5}};
    return names;
}

// Reports the first fault found, and an empty string means none. The parent is checked first
// because the search for boxes starts from it.
std::string Game::DataFault() const {
    const engine::Node* parent = boxParent.Get();
    if (!parent) return "boxParent is not set";
    std::vector<Box*> found;
    parent->GetComponentsInChildren(found);
    if (found.empty()) return "boxParent \"" + parent->Name() + "\" holds no active FillUpGame.Box";
    if (foamPrefs.empty()) return "foamPrefs names no foam template";
    for (size_t i = 0; i < foamPrefs.size(); ++i)
        if (!foamPrefs[i]) return "foamPrefs[" + std::to_string(i) + "] is null";
    if (!spawner) return "spawner is not set";
    return {};
}

void Game::BeginGame(bool isRefresh) {
    GameBase::BeginGame(isRefresh);
    engine::World* world = GetWorld();
    engine::Node* parent = boxParent.Get();
    if (!world || !parent) return;

    engine::Physics3DWorld& physics = engine::Physics3DWorld::Of(*world);
    // The flag keeps a second begin without an EndGame between from saving definedGravity as the
    // world's own gravity.
    if (!gravitySaved) {
        savedGravity = physics.Gravity();
        gravitySaved = true;
    }
    physics.SetGravity({0, -definedGravity, 0});

    _deadzoneLayer = engine::LayerTable::IndexIn(world, "DeadZone");
    _foamLayer = _deadzoneLayer;
    _beltLayer = engine::LayerTable::IndexIn(world, "Enemy");

    // The pools outlive a run, so a restart reuses their pieces. A piece's ID is an index into
    // this list, so the order must not change while pieces are out.
    if (foamPools.empty())
        for (const engine::Ref<engine::NodeTemplate>& kind : foamPrefs)
            if (const engine::NodeTemplate* source = kind.Get())
                foamPools.emplace_back(*world, *source, FOAM_POOL_ITEMS_COUNT, parent);

    peanutFailedCount = 0;
    boxes.clear();
    std::vector<Box*> found;
    parent->GetComponentsInChildren(found);
    for (Box* box : found) boxes.emplace_back(box);
    boxID = 0;
    // The slides of an earlier run leave the row shifted. With MoveDistance 5, two slides from the
    // origin end at x = -10, and the first box has to stand under the dispenser again.
    if (parent->LocalPosition() != glm::vec3(0)) parent->SetLocalPosition(glm::vec3(0));
    currentBox = boxes.empty() ? nullptr : boxes.front().Get();
    if (Box* box = currentBox.Get()) box->isShowEffect = isShowColorEffect;

    BeginHUD();
    // A lost run ends with the state still PLAYING, and SetState ignores a change to the same
    // state. Going through NONE makes the entry work of PLAYING run on a restart too.
    state = STATE::NONE;
    SetState(STATE::PLAYING);
}

void Game::BeginHUD() {
    HUD* view = hud.Get();
    if (!view) return;
    const ::BaseGame::GameHost* host = GetGameView();
    view->SetVisibility(!host || host->IsHUDVisible());
    view->InitPeanuts(MaxFailPeanuts);
    view->Refresh();
    // The callback holds a Ref instead of a bare pointer, so it does nothing once the game is
    // gone.
    view->ProgressDoneEvent = [self = engine::Ref<Game>(this)] {
        if (Game* g = self.Get()) g->OnFinishProgression();
    };
}

void Game::EndGame(bool isRefresh) {
    GameBase::EndGame(isRefresh);
    engine::World* world = GetWorld();
    if (world && gravitySaved) engine::Physics3DWorld::Of(*world).SetGravity(savedGravity);
    gravitySaved = false;
    // The HUD counts on frame time whatever the run state, so without this a countdown could still
    // close a box after the level has ended.
    if (HUD* view = hud.Get()) view->ProgressDoneEvent = nullptr;
}

void Game::ToggleInternalHUD(bool isVisible) {
    if (HUD* view = hud.Get()) view->SetVisibility(isVisible);
}

// The state is stored before EnterState runs, since that switches on the new value. Entry work
// runs once per change, however often the same state is asked for.
void Game::SetState(STATE newState) {
    if (newState == state) return;
    state = newState;
    EnterState();
}

void Game::EnterState() {
    Spawner* dispenser = spawner.Get();
    switch (state) {
        case STATE::PLAYING:
            // Cleared for the new box, because TriggerFullBox ignores a repeated value and would
            // otherwise never start this box's countdown.
            isFull = false;
            for (Helpers::NodePool& pool : foamPools) pool.CleanUpObjects();
            if (dispenser) dispenser->ActiveSwing();
            break;
        case STATE::CLOSE_LID:
            if (Box* box = currentBox.Get()) box->CloseLid();
            if (dispenser) dispenser->StopSwing();
            break;
        case STATE::SWITCHING:
            // With three boxes the index goes to 1 and 2, which each start a slide, and then to 3,
            // which is past the end and wins.
            ++boxID;
            if (boxID < static_cast<int>(boxes.size())) {
                ticker = 0;
                currentBox = boxes[static_cast<size_t>(boxID)].Get();
                if (Box* box = currentBox.Get()) box->isShowEffect = isShowColorEffect;
                if (engine::Node* parent = boxParent.Get()) lastPos = parent->LocalPosition();
            } else {
                SetWin();
                if (engine::Animator* win = _winAnimation.Get()) {
                    win->SetTrigger("done");
                    if (SoundSystem* sounds = SoundSystem::Instance()) sounds->PlaySFX(ExSoundIDs::SFX_TOILET_FLUSH);
                }
            }
            break;
        default:
            break;
    }
}

void Game::UpdateGame(float dt) {
    GameBase::UpdateGame(dt);
    switch (state) {
        case STATE::SWITCHING:
            Slide(dt);
            break;
        case STATE::CLOSE_LID:
            // A missing box counts as closed, so the level moves on instead of waiting forever.
            if (const Box* box = currentBox.Get(); !box || !box->IsClosing()) SetState(STATE::SWITCHING);
            break;
        case STATE::PLAYING:
            // The touch is polled on each tick, so holding a finger down keeps pouring. The
            // spacing of the bursts comes from the cooldown in SpawnFoam.
            if (Spawner* dispenser = spawner.Get(); dispenser && Helpers::InputWrapper(*GetWorld()).IsTouchOnScreen(0))
                dispenser->SpawnFoam();
            break;
        default:
            break;
    }
}

void Game::Slide(float dt) {
    engine::Node* parent = boxParent.Get();
    if (!parent || ticker >= SWITCHING_TIMER) return;
    ticker = std::min(ticker + dt, SWITCHING_TIMER);
    // The position is worked out from lastPos each time, not added up, so rounding does not build
    // up. Halfway, at 1 of 2 seconds, IN_OUT_SINE gives 0.5 and a spacing of 5 puts the row 2.5 to
    // the left of lastPos.
    const float a = engine::EaseValue(movingCurve, ticker / SWITCHING_TIMER);
    // The slide also ends with its time, so a curve that never quite reaches 1 cannot hold the row
    // short of its place; the row then stands exactly one spacing on.
    const bool done = a >= 1 || ticker >= SWITCHING_TIMER;
    parent->SetLocalPosition(lastPos + glm::vec3(-1, 0, 0) * (done ? 1.0f : a) * MoveDistance);
    if (done) SetState(STATE::PLAYING);
}

// Acts on changes only, so a caller may report the same value repeatedly. Falling below capacity
// cancels the countdown, and the next fill starts it from zero.
void Game::TriggerFullBox(bool full) {
    if (full == isFull) return;
    if (HUD* view = hud.Get()) {
        if (full) view->TriggerProgression();
        else view->DismissProgression();
    }
    isFull = full;
}

void Game::TriggerFailPeanut() {
    // Pieces still land after the last life is gone (several can in one physics step): the level is
    // already lost, and the HUD has no icon left to colour.
    if (state != STATE::PLAYING || HasEnd()) return;
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::Error);
    ++peanutFailedCount;
    // With 5 lives the fifth miss brings the count to 5 and loses. The HUD is told afterwards in
    // either case, so the last icon is coloured as well.
    if (peanutFailedCount >= MaxFailPeanuts) SetLose();
    if (HUD* view = hud.Get()) view->TriggerFailPeanut();
}

void Game::ReturnFoamPool(Foam* item) {
    if (!item) return;
    const int id = item->ID();
    // A piece that GetFreeFoam has not handed out still has ID -1 and is left alone, as there is
    // no pool to match it.
    if (id >= 0 && id < static_cast<int>(foamPools.size()))
        foamPools[static_cast<size_t>(id)].Deactive(item->GetNode());
}

Foam* Game::GetFreeFoam() {
    if (foamPools.empty()) return nullptr;
    // Starting from -1, three kinds come out as 0, 1, 2, 0 and so on. The index moves on even when
    // a pool has nothing to give, so the next call tries the next kind.
    foamID = (foamID + 1) % static_cast<int>(foamPools.size());
    Foam* foam = foamPools[static_cast<size_t>(foamID)].Get<Foam>();
    if (!foam) return nullptr;
    engine::Node* piece = foam->GetNode();
    // A piece that sat in a closed box comes back from there: its gathering must not go on, and
    // under the box parent again a miss on the belt costs a life as it should.
    engine::Tweens::Cancel(piece);
    if (piece->Parent() != boxParent.Get()) piece->SetParent(boxParent.Get());
    // Forces move only dynamic bodies, so the push given by Foam::AddForce depends on this.
    if (engine::Rigidbody3D* body = foam->body.Get()) body->SetBodyType(engine::BodyType3D::DYNAMIC);
    foam->SetID(foamID);
    AddObject(foam);
    return foam;
}

void Game::OnFinishProgression() {
    // Dismissing clears the HUD's running flag. While that is set, TriggerProgression returns
    // early and the next box could not start its countdown.
    if (HUD* view = hud.Get()) view->DismissProgression();
    SetState(STATE::CLOSE_LID);
}

void Game::Describe(engine::TypeBuilder& t) {
    GameBase::Describe(t);
    t.Field<&Game::boxParent>("boxParent")
        .Field<&Game::MoveDistance>("MoveDistance")
        .Field<&Game::isShowColorEffect>("isShowColorEffect")
        .Field<&Game::movingCurve>("movingCurve")
        .Field<&Game::spawner>("spawner")
        .Field<&Game::definedGravity>("definedGravity")
        .Field<&Game::MaxFailPeanuts>("MaxFailPeanuts")
        .Field<&Game::foamPrefs>("foamPrefs")
        .Field<&Game::_winAnimation>("_winAnimation")
        .Field<&Game::hud>("hud")
        .Operation<&Game::OnFinishProgression>("OnFinishProgression");
}

}  // namespace FillUpGame

ENGINE_REGISTER_COMPONENT(FillUpGame::Game, "FillUpGame.Game")
