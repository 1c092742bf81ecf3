#pragma once
// The finger of a level bot that decides frame by frame (hold while a condition lasts, steer a
// joystick): it presses, drags and lifts one pointer at screen points through the world's scripted
// input, as a person's finger would, and remembers where it is, so it lifts where it stands.
//
// A press or a move is played on the next frame; a lift takes two (the finger first stays where it
// is, then comes up there). Calls while a lift is still being played are ignored: a bot that asks
// every frame simply asks again.
//
//   if (want && !finger.IsDown()) finger.Down(world, point);
//   else if (!want && finger.IsDown()) finger.Up(world);
#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace BaseGame {

class BotFinger {
public:
    explicit BotFinger(int pointerId = 0) : pointerId(pointerId) {}

    // Down, or on its way down; false once a lift has been asked for.
    bool IsDown() const { return down; }
    glm::vec2 Position() const { return position; }

    // Presses at a screen point (pixels, origin bottom left); ignored while down or lifting.
    void Down(engine::World& world, const glm::vec2& screenPoint);
    // Drags to a screen point over one frame; ignored while up.
    void MoveTo(engine::World& world, const glm::vec2& screenPoint);
    // Lifts where the finger is; ignored while up.
    void Up(engine::World& world);

private:
    bool Busy(const engine::World& world) const;

    int pointerId;
    bool down = false;
    glm::vec2 position{0};
    long busyUntilFrame = -1;  // the frame on which the lift's last step is played
};

}  // namespace BaseGame
