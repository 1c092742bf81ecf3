/*
 * Runs the level's flow between the boy, the elevators, the HUD and the guards' shared visibility
 * map. OnCreate resolves the layers and builds the map; BeginGame starts the entry ride and asks
 * for the HUD, which arrives through a callback. Because that can happen after the ring was taken
 * or the level ended, isFinished and hudUnwanted record what OnHUDLoaded must catch up on. Pointer
 * events become velocity changes for the boy, measured between successive drag points.
 */
#include "games/ringboy/Game.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/scene/Layers.h"
#include "framework/game/GameHost.h"
#include "games/ringboy/Elevator.h"
#include "games/ringboy/GameCamera.h"
#include "games/ringboy/HUD.h"
#include "games/ringboy/Path.h"
#include "games/ringboy/Player.h"
#include "games/ringboy/VisibilityChecker.h"
#include "shell/view/UIManager.h"

namespace RingBoyGame {

void Game::OnCreate() {
    GameBase::OnCreate();
    const engine::World* world = GetWorld();
    characterLayer = engine::LayerTable::IndexIn(world, "Character");
    enemyLayer = engine::LayerTable::IndexIn(world, "Enemy");
    ghostLayer = engine::LayerTable::IndexIn(world, "Ghost");
    BuildVisibilityMap();
}

// Each active child with a Path adds one polygon. A bad outline is logged and left out, and the
// level goes on. The map is finalized after the last polygon, and also when there is no
// obstacleRoot, so guards get a map in either case.
void Game::BuildVisibilityMap() {
    visibilityChecker = std::make_shared<VisibilityChecker>(width, height);
    if (engine::Node* root = obstacleRoot.Get()) {
        std::vector<glm::vec2> outline;
        for (size_t i = 0; i < root->ChildCount(); ++i) {
            const engine::Node* child = root->Child(i);
            const Path* path = child->GetComponent<Path>();
            if (!child->ActiveSelf() || !path) continue;
            path->Get2DPoints(outline);
            if (!visibilityChecker->AddPolygon(outline))
                engine::LogError("RingBoyGame.Game \"" + GetNode()->Name() + "\": the outline of obstacle \"" +
                                 child->Name() + "\" has fewer than 3 different points; guards see through it");
        }
    }
    visibilityChecker->SetupFinalize();
}

void Game::OnDestroy() {
    // Set before the base tears down, so that an OnTransitionIn arriving meanwhile does not signal
    // a win.
    isDestroyed = true;
    GameBase::OnDestroy();
}

void Game::BeginGame(bool isRefresh) {
    GameBase::BeginGame(isRefresh);
    isDragging = false;
    hudUnwanted = false;
    if (Elevator* in = elevatorIn.Get()) in->MoveIn();
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The callback holds a Ref instead of this, since the view may arrive when the game no longer
    // exists.
    const engine::Ref<Game> self(this);
    auto loaded = [self](UIView* view) {
        if (Game* game = self.Get()) game->OnHUDLoaded(view);
    };
    if (isRefresh) ui->GetTopView(UILayer::FOREGROUND, loaded);
    else ui->PushView(HUD_VIEW, UILayer::FOREGROUND, loaded);
}

void Game::OnHUDLoaded(UIView* view) {
    // A missing view or one of another type gives null here, and hud is then left empty.
    HUD* shown = dynamic_cast<HUD*>(view);
    if (shown && hudUnwanted) {
        // The level ended for good before its HUD came.
        shown->Destroy();
        return;
    }
    hud = shown;
    if (!shown) return;
    // A replay reuses the HUD of the play before, which may show the ring taken.
    if (isFinished) shown->ActiveRing();
    else shown->DeactiveRing();
    if (::BaseGame::GameHost* host = GetGameView()) shown->SetVisibility(host->IsHUDVisible());
}

// On a replay only the reference is dropped: the view stays on its layer, where BeginGame(true)
// picks it up as the top view. Otherwise hudUnwanted also deals with a HUD that is still loading.
void Game::EndGame(bool isRefresh) {
    GameBase::EndGame(isRefresh);
    HUD* shown = hud.Get();
    hud = nullptr;
    if (isRefresh) return;  // the replay takes the HUD over
    hudUnwanted = true;
    UIManager* ui = UIManager::Instance();
    if (!shown || !ui) return;
    // The stack pops its top view; after a win the results screen lies over the HUD, and popping it
    // would leave the HUD behind for good. Taken from under it, the HUD just goes.
    const size_t count = ui->ViewCount(UILayer::FOREGROUND);
    // The count is unsigned, so it must be checked for 0 before 1 is taken off.
    if (count > 0 && ui->ViewAt(UILayer::FOREGROUND, count - 1) == shown) ui->PopView(UILayer::FOREGROUND);
    else shown->Destroy();
}

void Game::ToggleInternalHUD(bool isVisible) {
    if (HUD* shown = hud.Get()) shown->SetVisibility(isVisible);
}

glm::vec3 Game::GetGroundPosition(glm::vec2 screenPos) const {
    const GameCamera* camera = gameCamera.Get();
    return camera ? camera->GetGroundPosition(screenPos) : glm::vec3(0);
}

// Subtracting the boy cancels the camera's own movement. With the boy at x = 5 and the finger over
// x = 7 the offset is 2; when boy and camera move on by 1, the finger lies over x = 8 and the
// offset is still 2, so a resting finger adds no velocity.
glm::vec3 Game::GetGroundOffsetPosition(glm::vec2 screenPos) const {
    const Player* boy = player.Get();
    return GetGroundPosition(screenPos) - (boy ? boy->GetPosition() : glm::vec3(0));
}

void Game::TriggerFinish() {
    if (isFinished) return;
    // Set first and kept, so a HUD that loads later still shows the ring as taken.
    isFinished = true;
    if (engine::Animator* marker = targetZoneAnimator.Get()) marker->SetTrigger("active");
    if (Player* boy = player.Get()) boy->TriggerCanEnd();
    if (HUD* shown = hud.Get()) shown->ActiveRing();
}

// The handlers use player without a check of their own after this, so the test for it must stay
// here.
bool Game::AcceptsPointer(const engine::PointerEventData* event) const {
    return event && event->IsPrimary() && player;
}

void Game::OnPointerDown(const engine::PointerEventData* event) {
    if (!AcceptsPointer(event)) return;
    isDragging = true;
    player->Stop();
    // Measured from where the press began, so the first drag also counts the way the finger made
    // before it was reported.
    dragLastPos = GetGroundOffsetPosition(event->pressScreenPosition);
}

void Game::OnDrag(const engine::PointerEventData* event) {
    if (!AcceptsPointer(event)) return;
    // A finger that slid onto a screen control has left the touch surface: the drag pauses there and
    // picks up from wherever the finger comes back.
    const engine::World* world = GetWorld();
    const auto* input = world ? world->GetSystem<engine::InputSystem>() : nullptr;
    if (input && input->IsPointerOverControl(event->pointerId)) {
        isDragging = false;
        return;
    }
    const glm::vec3 pos = GetGroundOffsetPosition(event->screenPosition);
    // The first event after a pause only sets a new starting point. If the finger left at offset 2
    // and returns at 5, the boy gets no push of 3.
    if (isDragging) player->Move(pos - dragLastPos);
    else isDragging = true;
    dragLastPos = pos;
}

void Game::OnPointerUp(const engine::PointerEventData* event) {
    if (!AcceptsPointer(event)) return;
    isDragging = false;
    player->Stop();
}

void Game::Out() {
    if (Elevator* out = elevatorOut.Get()) out->MoveOut();
}

void Game::End() {
    if (isReachEndScreen) return;
    // Raised before SetWin, so a further End during or after that call does nothing.
    isReachEndScreen = true;
    SetWin();
}

void Game::OnTransitionIn() {
    if (!isDestroyed) SetWin();
}

// The quoted names are what level data and wired events refer to, so renaming one breaks the
// levels that use it.
void Game::Describe(engine::TypeBuilder& t) {
    GameBase::Describe(t);
    t.Field<&Game::width>("width")
        .Field<&Game::height>("height")
        .Field<&Game::gameCamera>("gameCamera")
        .Field<&Game::obstacleRoot>("obstacleRoot")
        .Field<&Game::player>("player")
        .Field<&Game::elevatorIn>("elevatorIn")
        .Field<&Game::elevatorOut>("elevatorOut")
        .Field<&Game::targetZoneAnimator>("targetZoneAnimator")
        .Operation<&Game::OnPointerDown>("OnPointerDown")
        .Operation<&Game::OnDrag>("OnDrag")
        .Operation<&Game::OnPointerUp>("OnPointerUp")
        .Operation<&Game::Out>("Out")
        .Operation<&Game::End>("End")
        .Operation<&Game::OnTransitionIn>("OnTransitionIn");
}

}  // namespace RingBoyGame

ENGINE_REGISTER_COMPONENT(RingBoyGame::Game, "RingBoyGame.Game")
