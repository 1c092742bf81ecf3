/*
 * Turns a held pointer into brush strokes on the canvas under it and tells the game when the
 * canvas's count moves. OnUpdate runs the whole chain in one frame: pointer, camera ray, canvas,
 * one of three paint calls, then SetTotalNumber with the canvas's count. The painter keeps only
 * the last count it saw, and comparing against it decides both the score and the bubble.
 */
#include "games/stencil/MousePainter.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/ShapeColliders3D.h"

namespace StencilGame {

const std::vector<std::pair<std::string, int>>& EnumNames(MousePainter::UseMethodType) {
    static const std::vector<std::pair<std::string, int>> names{
        {"RaycastHitInfo", 0}, {"WorldPoint", 1}, {"NearestSurfacePoint", 2}, {"DirectUV", 3}};
    return names;
}

void MousePainter::SetTotalNumber(int value) {
    if (value == _totalNumber) return;
    _totalNumber = value;
    if (Game* g = game.Get()) g->OnScore();
}

void MousePainter::OnUpdate() {
    engine::World& world = *GetWorld();
    // Placed before the early return, so the canvases are reset even while the game is not ready
    // or nobody touches the screen.
    if (!started) {
        started = true;
        std::vector<engine::PaintCanvas*> canvases;
        world.FindComponents<engine::PaintCanvas>(canvases);
        for (engine::PaintCanvas* canvas : canvases) canvas->ResetCanvas();
    }
    Game* g = game.Get();
    const auto* input = world.GetSystem<engine::InputSystem>();
    const std::optional<engine::PointerState> touch = input ? input->PrimaryPointer() : std::nullopt;
    if (!g || !g->isReady || g->willWin || !touch || touch->phase == engine::PointerFramePhase::ENDED || !_cam) return;
    const auto hit = engine::Physics3D::ScreenRaycast(*_cam, touch->screenPosition);
    // A canvas found here implies a hit with a node, which is why hit is dereferenced unchecked
    // further down.
    engine::PaintCanvas* canvas = hit && hit->node ? hit->node->GetComponent<engine::PaintCanvas>() : nullptr;
    if (!canvas) return;
    bool painted = false;
    switch (useMethodType) {
        case UseMethodType::RaycastHitInfo: painted = canvas->PaintHit(brush, *hit, erase); break;
        case UseMethodType::WorldPoint:
        case UseMethodType::NearestSurfacePoint: painted = canvas->PaintNearest(brush, hit->point, erase); break;
        case UseMethodType::DirectUV:
            // The message comes once per painter, and painting goes on after it.
            if (!warned && !dynamic_cast<const engine::MeshCollider3D*>(hit->collider.Get())) {
                engine::LogWarning("Raycast may be unexpected if you do not use MeshCollider.");
                warned = true;
            }
            painted = canvas->PaintUV(brush, hit->textureCoord, erase);
            break;
    }
    // Saved because SetTotalNumber overwrites it. Going from 7 to 8 scores and, if this call
    // painted, adds a bubble; staying at 7 does neither.
    const int before = _totalNumber;
    SetTotalNumber(canvas->GetTotalNumber());
    if (painted && _totalNumber != before) g->GenerateBubbleAt(hit->point);
}

void MousePainter::Describe(engine::TypeBuilder& t) {
    BaseGame::BaseGameItem::Describe(t);
    t.Field<&MousePainter::brush>("brush")
        .Field<&MousePainter::useMethodType>("useMethodType")
        .Field<&MousePainter::erase>("erase")
        .Field<&MousePainter::_cam>("_cam");
}

}  // namespace StencilGame

ENGINE_REGISTER_COMPONENT(StencilGame::MousePainter, "StencilGame.MousePainter")
