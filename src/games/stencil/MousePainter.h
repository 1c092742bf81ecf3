#pragma once
// The tool's paint: every frame the finger is down on a ready game, the camera's ray through it finds
// the surface and the brush paints (or erases) there in the way data chose. Each change of the hit
// canvas's reached-cell count scores once, with a bubble where it was reached. On its first frame it
// resets every canvas of the level, so a level starts dirty whatever was painted before.
#include "engine/core/Object.h"
#include "engine/render/PaintCanvas.h"
#include "games/stencil/Game.h"

namespace engine {
class Camera;
}

namespace StencilGame {

class MousePainter : public GameItem {
public:
    enum class UseMethodType : int32_t { RaycastHitInfo = 0, WorldPoint = 1, NearestSurfacePoint = 2, DirectUV = 3 };

    engine::PaintBrush brush;
    UseMethodType useMethodType = UseMethodType::DirectUV;  // only DirectUV counts cells, and so scores
    bool erase = false;
    engine::Ref<engine::Camera> _cam;

    int TotalNumber() const { return _totalNumber; }
    // A new count scores once with the game.
    void SetTotalNumber(int value);

    void OnUpdate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    int _totalNumber = 0;
    bool started = false;
    bool warned = false;
};

const std::vector<std::pair<std::string, int>>& EnumNames(MousePainter::UseMethodType);

}  // namespace StencilGame
