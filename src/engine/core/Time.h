#pragma once
// Frame timing of one world. Game time is scaled by timeScale; unscaled time is for services (ads,
// tracking timers) that must not slow down with slow motion or stop with a pause.

namespace engine {

struct Time {
    float deltaTime = 0;            // scaled seconds of the current frame
    float unscaledDeltaTime = 0;    // real seconds of the current frame, after the clamp below
    double time = 0;                // scaled seconds since the world started
    double unscaledTime = 0;        // real seconds since the world started
    float timeScale = 1;            // 0 freezes game time and physics
    float fixedDeltaTime = 0.02f;   // seconds per physics step
    float maximumDeltaTime = 1.0f / 3.0f;  // a frame after a long stall never advances more than this
    long frameCount = 0;            // frames ticked so far; the current frame's number while ticking
    bool inFixedStep = false;       // true while the physics-step hooks run
};

}  // namespace engine
