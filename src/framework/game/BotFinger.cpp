#include "framework/game/BotFinger.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace BaseGame {

bool BotFinger::Busy(const engine::World& world) const { return world.GetTime().frameCount <= busyUntilFrame; }

void BotFinger::Down(engine::World& world, const glm::vec2& screenPoint) {
    auto* input = world.GetSystem<engine::InputSystem>();
    if (down || Busy(world) || !input) return;
    input->Script(pointerId).PressScreen(screenPoint);
    position = screenPoint;
    down = true;
}

void BotFinger::MoveTo(engine::World& world, const glm::vec2& screenPoint) {
    auto* input = world.GetSystem<engine::InputSystem>();
    if (!down || !input || screenPoint == position) return;
    input->Script(pointerId).DragToScreen(screenPoint, 1);
    position = screenPoint;
}

void BotFinger::Up(engine::World& world) {
    auto* input = world.GetSystem<engine::InputSystem>();
    if (!down || !input) return;
    // A script starts at the origin of the screen: the drag in place first puts it where the finger is.
    input->Script(pointerId).DragToScreen(position, 1).Release();
    down = false;
    busyUntilFrame = world.GetTime().frameCount + 2;
}

}  // namespace BaseGame
