#pragma once
// A finger driven by a script, for tests, bots and the autoplay run. Steps are counted in frames so a
// script plays the same on every machine and at every frame time:
//
//   input.Script().Press(pinHead).Wait(3).DragTo(pinHead + glm::vec3(0, 2, 0), 10).Release();
//
// Press, Release and Tap's two halves each take one frame; DragTo(p, n) moves in n equal steps on the
// screen, one a frame, ending exactly on p; Wait(n) lets n frames pass. The script starts on the next frame and
// every step on the frame after the one before. World points are turned into screen points with the
// main camera on the frame they are used, so a moving camera is followed.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class InputSystem;
class World;

class ScriptedInput {
public:
    explicit ScriptedInput(int pointerId) : pointerId(pointerId) {}

    ScriptedInput& Press(const glm::vec3& worldPoint);
    ScriptedInput& PressScreen(const glm::vec2& screenPoint);
    ScriptedInput& DragTo(const glm::vec3& worldPoint, int frames = 1);
    ScriptedInput& DragToScreen(const glm::vec2& screenPoint, int frames = 1);
    ScriptedInput& Release();
    ScriptedInput& Wait(int frames);
    ScriptedInput& Tap(const glm::vec3& worldPoint) { return Press(worldPoint).Release(); }
    ScriptedInput& TapScreen(const glm::vec2& screenPoint) { return PressScreen(screenPoint).Release(); }

    int PointerId() const { return pointerId; }
    // Empties the script for another pointer, keeping its storage: the input system reuses played
    // scripts, so a bot that scripts a move every frame allocates nothing.
    void Restart(int newPointerId);
    bool Done() const;

    // Queues this frame's event, if any, into the input system. Called once a frame by the system.
    void Advance(InputSystem& input, const World& world);

private:
    enum class Kind { PRESS, DRAG, RELEASE, WAIT };
    struct Step {
        Kind kind;
        bool isWorldPoint = false;
        glm::vec3 point{0};  // world point, or screen point in x and y
        int frames = 1;
    };

    ScriptedInput& Add(Step step);
    // The step's point on the screen now; false (logged) when a world point has no camera to go through.
    bool ScreenPointOf(const Step& step, const World& world, glm::vec2& out) const;

    int pointerId;
    std::vector<Step> steps;
    size_t current = 0;
    int framesIntoStep = 0;
    glm::vec2 screenPosition{0};  // where the finger is
    glm::vec2 dragStart{0};
};

}  // namespace engine
