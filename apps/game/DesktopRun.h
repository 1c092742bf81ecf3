#pragma once
// The game in a window, for people: a portrait window whose pixels are the engine's screen, real time,
// the left mouse button and the first finger on a touch screen as pointer 0, sound from the device,
// and the level sequence played on: a win shows the result view and goes to the next level, a loss
// plays the same level again. Closing the window or Escape saves the way a phone does before it lets
// an app go (the application pauses), then quits.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "GameBoot.h"
#include "LaunchOptions.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/game/BaseGame.h"

namespace engine {
class GlSceneRenderer;
class GlSurface;
struct SceneLoad;
}  // namespace engine
class GameApplication;

class DesktopRun {
public:
    static constexpr int WINDOW_WIDTH = 540;   // window units at the start; the window can be resized
    static constexpr int WINDOW_HEIGHT = 960;
    static constexpr float LONGEST_FRAME = 0.1f;   // seconds: a longer stall (a dragged window) counts as this
    static constexpr float END_PAUSE = 1.0f;       // seconds a finished level stays before what follows
    static constexpr float RESULT_SECONDS = 2.0f;  // seconds the result view stays up
    static inline const std::string RESULT_VIEW = "UI/Views/SampleResult";

    // Whether a window can open here: a display named by DISPLAY or WAYLAND_DISPLAY, and SDL's video
    // starting on a driver that shows something (not "dummy" or "offscreen"). SDL's video stays
    // started when the answer is yes; the run's end stops it.
    static bool OpenDisplay();

    explicit DesktopRun(const LaunchOptions& options);
    ~DesktopRun();
    DesktopRun(const DesktopRun&) = delete;
    DesktopRun& operator=(const DesktopRun&) = delete;

    // Plays until the person quits: 0 then, 1 when the game cannot go on (the cause on stderr).
    int Play();

private:
    enum class Phase { LOADING, STARTING, PLAYING, ENDED, RESULT, CLOSING_RESULT };

    // Video also starts SDL's desktop-bus connection, which only SDL_Quit closes; nothing else of SDL
    // is running by then (the sound device closes with the world, before the launcher ends).
    static void StopVideo();
    static bool IsBlindDriver(const char* name);
    static bool HasEnvironment(const char* name);
    int Fail(const std::string& why);

    // --- the level sequence, one step per frame before the world's tick
    void StartLevel();
    // False when the sequence cannot go on (the cause on stderr).
    bool Advance();
    // Records a win, ends the game, unloads its level and loads the level to play next: the next one
    // after a win, the same one after a loss.
    void FinishLevel();

    // --- the window's events
    // False once the person quits.
    bool PumpEvents();
    // The window's drawable size in pixels (larger than its size in window units on high-density
    // displays).
    glm::ivec2 OutputSize() const;
    // Window units (origin top left) to screen pixels (origin bottom left).
    glm::vec2 FromWindow(int x, int y) const;
    // Fractions of the window (origin top left) to screen pixels (origin bottom left).
    glm::vec2 FromTouch(float x, float y) const;

    const LaunchOptions& options;
    engine::World world;
    GameServices services;
    GameApplication* app = nullptr;  // owned by the application scene
    std::unique_ptr<engine::GlSurface> surface;        // the window and its OpenGL context
    std::unique_ptr<engine::GlSceneRenderer> drawer;   // draws each frame into it

    Phase phase = Phase::LOADING;
    std::string levelName;
    std::shared_ptr<engine::SceneLoad> load;
    engine::Ref<BaseGame::BaseGame> game;
    bool won = false;
    double phaseStart = 0;  // unscaled seconds when the current phase began
    bool resultPushed = false;
    bool resultShown = false;
    bool resultPopped = false;
    std::optional<SDL_FingerID> finger;  // the touch playing as pointer 0
};
