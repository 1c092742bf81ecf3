/*
 * Steers the tool, keeps the score and plays the win. Each tick Smoothing moves the tool a share
 * of the way to the surface point under the finger, or back to its rest. OnScore counts up, and on
 * reaching CompleteScore sets willWin, which sends the tool home and keeps the Win task from
 * starting twice. BeginGame must come before scoring and bubbles, since it collects the materials
 * that Win changes and makes the pool that GenerateBubbleAt draws from.
 */
#include "games/stencil/Game.h"

#include <glm/gtc/quaternion.hpp>

#include "audio/HapticFeedback.h"
#include "economy/money/MetaController.h"
#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PaintCanvas.h"
#include "engine/scene/NodeTemplate.h"
#include "framework/characters/ParticleSystemLifeCheck.h"
#include "framework/game/GameHost.h"
#include "framework/game/Shown.h"
#include "games/stencil/WinSequence.h"

namespace StencilGame {

using BaseGame::SetShown;

namespace {
constexpr int BUBBLES = 5;
// Applied per tick without regard to dt, so the pace depends on the tick rate. From 10 units away
// the tool is 7, then 4.9, then 3.43 from a still target.
constexpr float FOLLOW = 0.3f;  // share of the way to the hit per tick
// Slower than following: each tick leaves 0.9 of the distance, so about 35% remains after ten
// ticks.
constexpr float REST = 0.1f;    // share of the way back to the rest per tick
}  // namespace

void Game::BeginGame(bool isRefresh) {
    GameBase::BeginGame(isRefresh);
    // Emptied first, or a repeated BeginGame would list the same materials twice.
    mat.clear();
    for (const engine::Ref<engine::MeshRenderer>& surface : _render)
        if (engine::MeshRenderer* renderer = surface.Get())
            for (engine::Material* material : renderer->GetMaterials()) mat.emplace_back(material);
    if (const engine::NodeTemplate* bubble = bubbleTemplate.Get())
        bubblePool = std::make_unique<Helpers::NodePool>(*GetWorld(), *bubble, BUBBLES, GetNode());
}

void Game::UpdateGame(float dt) {
    GameBase::UpdateGame(dt);
    Smoothing();
}

void Game::Smoothing() {
    engine::Node* tool = movingItem.Get();
    const auto* input = GetWorld()->GetSystem<engine::InputSystem>();
    const std::optional<engine::PointerState> touch = input ? input->PrimaryPointer() : std::nullopt;
    // Touch state is updated before the test for a tool. isReady stays set from the first touch
    // on, while isPlacing follows the finger, and a finger that was already down counts only after
    // a new BEGAN.
    if (touch && touch->phase == engine::PointerFramePhase::BEGAN) {
        isPlacing = true;
        isReady = true;
    }
    if (!touch || touch->phase == engine::PointerFramePhase::ENDED) isPlacing = false;
    if (!tool) return;
    if (isPlacing && !willWin && touch && _mainCamera) {
        // When the ray hits nothing, control falls through to the code below and the tool drifts
        // to its rest even with the finger down.
        if (const auto hit = engine::Physics3D::ScreenRaycast(*_mainCamera, touch->screenPosition)) {
            const glm::quat turn(tool->Up(), hit->normal);  // the shortest turn from one to the other
            // The turn is applied on top of the present rotation, so the target is the current
            // pose tipped until its up axis lies along the surface normal.
            tool->SetRotation(glm::slerp(tool->Rotation(), turn * tool->Rotation(), FOLLOW));
            tool->SetPosition(glm::mix(tool->Position(), hit->point, FOLLOW));
            return;
        }
    }
    if (const engine::Node* rest = instrumentDefaultPos.Get()) {
        tool->SetPosition(glm::mix(tool->Position(), rest->Position(), REST));
        tool->SetRotation(glm::slerp(tool->Rotation(), rest->Rotation(), REST));
    }
}

void Game::OnScore() {
    ++_score;
    // At 60, the sixtieth call starts the win. Later calls still count and pay money. With
    // CompleteScore at 0 or below, the first call wins.
    if (_score >= CompleteScore && !willWin) {
        willWin = true;
        StartTask(Win());
    }
    if (::BaseGame::GameHost* host = GetGameView()) {
        // Guards the division when CompleteScore is 0. For example, 15 of 60 fills the bar to
        // 0.25.
        if (CompleteScore > 0) host->FillBar(static_cast<float>(_score) / static_cast<float>(CompleteScore));
        host->OnAddingMoneyEffect(MetaController::SCOREMONEY);
    }
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactMedium);
}

void Game::GenerateBubbleAt(const glm::vec3& p) {
    if (!bubblePool) return;
    engine::Node* bubble = bubblePool->Get();
    if (!bubble) return;
    auto* life = bubble->GetComponent<Characters::ParticleSystemLifeCheck>();
    const engine::Ref<Game> self(this);
    // The callback goes in before Play, so it is ready whenever the effect stops. It looks the
    // game up again because the effect may outlast it.
    if (life)
        life->ItemStoppedCallback = [self](engine::Node* done) {
            if (Game* g = self.Get(); g && g->bubblePool) g->bubblePool->Deactive(done);
        };
    // Placed before it is shown, so a reused bubble does not appear at its former spot.
    bubble->SetPosition(p);
    bubble->SetActive(true);
    if (life) life->Play();
}

// Runs as a task across ticks: 0.5 s after the last needed score the dirt goes and the sequences
// start, and 1 s later the level is won. UpdateGame goes on meanwhile, which gives the tool time
// to travel home.
engine::Task Game::Win() {
    co_await engine::Seconds(0.5);
    SetShown(objWin, true);
    // Clears the drawing texture on each collected material, so whatever was left unrubbed
    // disappears too.
    for (const engine::Ref<engine::Material>& material : mat)
        if (material) material->SetTexture(drawingTex, nullptr);
    SetShown(dirtyObjsParent, false);
    for (const engine::Ref<WinSequence>& sequence : winSequences)
        if (WinSequence* s = sequence.Get()) s->TriggerWin();
    co_await engine::Seconds(1);
    SetWin();
}

std::string Game::DataFault() const {
    if (!_mainCamera) return "_mainCamera: the camera that casts the tool's ray is missing";
    if (!movingItem || !instrumentDefaultPos) return "movingItem, instrumentDefaultPos: the tool and its rest are needed";
    if (_render.empty()) return "_render: no dirty surface";
    // Each count change is a newly reached cell, so a score beyond the surfaces' cells is never reached.
    const int cells = static_cast<int>(_render.size()) * engine::PaintCanvas::MAXUV_NUMBER * engine::PaintCanvas::MAXUV_NUMBER;
    // A score equal to the number of cells passes, as it can still be reached by rubbing every
    // one. With a grid of 10 by 10, two surfaces would allow up to 200.
    if (CompleteScore > cells)
        return "CompleteScore: " + std::to_string(CompleteScore) + " cells to reach; the surfaces have " + std::to_string(cells);
    if (!bubbleTemplate) return "bubbleTemplate: the bubble effect is missing";
    return {};
}

void Game::Describe(engine::TypeBuilder& t) {
    GameBase::Describe(t);
    // Only level data is listed. The score, the flags, the materials and the pool are run state
    // and start from their initialisers or BeginGame.
    t.Field<&Game::_mainCamera>("_mainCamera")
        .Field<&Game::drawingTex>("drawingTex")
        .Field<&Game::winSequences>("winSequences")
        .Field<&Game::instrumentDefaultPos>("instrumentDefaultPos")
        .Field<&Game::movingItem>("movingItem")
        .Field<&Game::CompleteScore>("CompleteScore")
        .Field<&Game::_render>("_render")
        .Field<&Game::objWin>("objWin")
        .Field<&Game::bubbleTemplate>("bubbleTemplate")
        .Field<&Game::dirtyObjsParent>("dirtyObjsParent");
}

}  // namespace StencilGame

ENGINE_REGISTER_COMPONENT(StencilGame::Game, "StencilGame.Game")
