#pragma once
// The headless player: it plays the level list in order, each level with the bot its mini-game
// registered (framework/game/LevelBots.h; a level without a bot is skipped through the skip button
// and its rewarded video), taps through the results screen
// (the rewarded video on every second win, Next otherwise), opens the gift box whenever it is
// offered, and prints one line per level when the level after it has begun, when its money and gift
// bar are final. A prompt over the game (the rating prompt, the update prompt) is answered "Later".
// Every tap is a real touch on the screen, routed like a finger's.
//
// It plays the levels that are not completed yet when the first one begins (all of them on a fresh
// save; the replayed last one when everything is done), or just the requested one.
//
// Watching instead of playing (a replay, whose recorded touches do the playing), it taps nothing and
// gives no bot the level, but follows and prints the run the same way.
#include <cstdio>
#include <string>

#include "engine/core/Object.h"

namespace engine {
class InputSystem;
class World;
class Button;
}  // namespace engine
class GameView;

class Autoplay {
public:
    // Game time a level may take before the autoplay gives up on it, and the results screen.
    static constexpr double LEVEL_SECONDS = 300;
    static constexpr double RESULTS_SECONDS = 240;
    static constexpr double VIDEO_WAIT_SECONDS = 10;  // for a video to load before Next is taken instead

    enum class Mode { PLAY, WATCH };
    Autoplay(engine::World& world, engine::InputSystem& input, std::FILE* out, bool oneLevel, Mode mode = Mode::PLAY);

    // After every frame; false once the autoplay is done or has failed.
    bool AfterFrame();
    bool Failed() const { return !failure.empty(); }
    const std::string& Failure() const { return failure; }
    // The frame on which the first level began; -1 before.
    long FirstPlayableFrame() const { return firstPlayableFrame; }
    void PrintSummary(std::FILE* to) const;
    // The summary line, without its line break.
    std::string Summary() const;
    // Every level line printed so far.
    const std::string& LevelResults() const { return levelResults; }

private:
    enum class Phase { BOOTING, PLAYING, RESULTS, DONE };
    class BotSlot;

    GameView* Host() const;
    void OnLevelBegun(GameView& host);
    void PlanBot(GameView& host);
    void OnLevelEnded(GameView& host);
    void DriveResults();
    bool AnswerPrompt();
    void PrintLevel();
    bool Tap(const engine::Button* button);
    void Fail(std::string why);
    double Seconds() const;

    engine::World& world;
    engine::InputSystem& input;
    std::FILE* out;
    bool oneLevel;
    Mode mode;
    BotSlot* bots = nullptr;  // owned by the world

    Phase phase = Phase::BOOTING;
    std::string failure;
    long firstPlayableFrame = -1;
    int levelsToPlay = 0;
    int seenBegins = 0;
    double phaseStart = 0;
    double videoWaitStart = -1;

    // --- the level under way
    int number = 0;
    std::string name, gameType, result;
    bool hasBot = false;
    bool skipTapped = false;
    long beganFrame = 0, endedFrame = 0;

    // --- the run so far
    int played = 0, won = 0, skipped = 0;
    std::string levelResults;
};
