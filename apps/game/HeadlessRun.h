#pragma once
// The game without a window, for tests, bots and the autoplay run: a fixed time step, a seed and
// scripted input, printing what happened. It loads the application scene, asks the level sequence for
// the level to play, loads it in the background, begins its game, plays it with the autoplay bot,
// shows the result view through the view stack and records the win.
#include <string>

#include "LaunchOptions.h"
#include "engine/core/World.h"

namespace BaseGame {
class BaseGame;
}
namespace engine {
class InputSystem;
class SceneManager;
}  // namespace engine

class HeadlessRun {
public:
    explicit HeadlessRun(const LaunchOptions& options) : options(options), world(options.seed) {}

    // 0 when the level was won within the frame limit, 1 otherwise (the cause on stderr).
    int Play();

private:
    // One frame of the fixed time; false once the frame limit is reached.
    bool Step();
    int Fail(const std::string& why);
    // The steps the autoplay will play, or -1 (the cause on stderr) when the level has none. A
    // pull-the-pin level is played by its bot solution (data/Bots/<level>.json); the sample level's bot
    // taps every bubble.
    int PlanAutoplay(BaseGame::BaseGame& game, const std::string& level);
    void ReportItems(BaseGame::BaseGame& game);
    void ShowResult();

    const LaunchOptions& options;
    engine::World world;
    engine::SceneManager* scenes = nullptr;
    engine::InputSystem* input = nullptr;
};
