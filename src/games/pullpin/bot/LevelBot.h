#pragma once
// Plays a pull-the-pin level's solution (BotSolution) with a scripted finger: each step becomes a tap,
// or a press and drag along the pin's pull direction, at the pin's world position as it is when the
// step starts, so a pin that moved (an elevator at its other end) is touched where it now is. A step
// may name a mirror (MirrorPin) instead: a drag holds it where it shows and slides it along its node's
// up axis. A swipe goes between two world points (a rope cut).
//
// A world system: added to the world after the level's game has begun, it advances at the start of
// every frame. Both the launcher's autoplay and the scenario tests use it.
//
//   auto* bot = world.AddSystem(std::make_unique<PullThePinGame::LevelBot>("PullPin01", solution->steps));
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "games/pullpin/bot/BotSolution.h"

namespace PullThePinGame {

class LevelBot : public engine::WorldSystem {
public:
    // sceneName: the loaded level scene whose nodes the steps name; looked up each frame, so a scene
    // unloaded mid-play only stops the bot. pointerId: the finger the script drives (0 the first).
    LevelBot(std::string sceneName, std::vector<BotStep> steps, int pointerId = 0);

    // The solution of the level from the world's AssetStore ("Bots/<sceneName>"); null with the fault
    // in error when the store or the file is missing or the file is malformed.
    static const BotSolution* FindSolution(engine::World& world, const std::string& sceneName, std::string& error);

    void OnFrameBegin(engine::World& world) override;

    // Every step has been played out, or the bot stopped on a step it cannot play (logged).
    bool Done() const { return stopped || next >= steps.size(); }
    size_t StepsStarted() const { return next; }
    size_t StepCount() const { return steps.size(); }

private:
    // Queues the step's touches; false (logged) when its pin or the input system is missing.
    bool Start(engine::World& world, const BotStep& step);
    // Logs why the running step cannot be played; false.
    bool Refuse(const std::string& why) const;

    std::string sceneName;
    std::vector<BotStep> steps;
    int pointerId;
    size_t next = 0;
    long busyUntilFrame = -1;  // the frame on which the running step's last touch is played
    double readySince = -1;    // game time at which the previous step ended; < 0: not yet known
    bool stopped = false;
};

}  // namespace PullThePinGame
