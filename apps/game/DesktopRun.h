#pragma once
// The game in a window, for people: a portrait window whose pixels are the engine's screen, real time,
// the left mouse button and the first finger on a touch screen as pointer 0, sound from the device.
// The application scene boots the whole game as on a phone: splash, level host, results, gift box.
//
// Window habits: Escape closes the top screen (on the results screen it is Next, on the gift box a
// refusal; on the level host and the splash it saves and quits); losing the focus or minimising pauses the application, as a phone does when the
// player leaves, so settings and queues are saved; closing the window pauses, then quits. In debug
// mode F1 opens the console, whose command line takes the keyboard's text, Backspace and Return.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "LaunchOptions.h"
#include "PublisherLink.h"
#include "engine/core/World.h"
#include "shell/boot/GameWorld.h"

namespace engine {
class GlSceneRenderer;
class GlSurface;
}  // namespace engine

class DesktopRun {
public:
    static constexpr int WINDOW_WIDTH = 540;   // window units at the start; the window can be resized
    static constexpr int WINDOW_HEIGHT = 960;
    static constexpr float LONGEST_FRAME = 0.1f;  // seconds: a longer stall (a dragged window) counts as this

    // Whether a window can open here: a display named by DISPLAY or WAYLAND_DISPLAY, and SDL's video
    // starting on a driver that shows something (not "dummy" or "offscreen"). SDL's video stays
    // started when the answer is yes; the run's end stops it.
    static bool OpenDisplay();

    DesktopRun(const LaunchOptions& options, const PublisherLink& link);
    ~DesktopRun();
    DesktopRun(const DesktopRun&) = delete;
    DesktopRun& operator=(const DesktopRun&) = delete;

    // Plays until the person quits: 0 then, 1 when the game cannot go on (the cause on stderr).
    int Play();

private:
    // Video also starts SDL's desktop-bus connection, which only SDL_Quit closes; nothing else of SDL
    // is running by then (the sound device closes with the world, before the launcher ends).
    static void StopVideo();
    static bool IsBlindDriver(const char* name);
    static bool HasEnvironment(const char* name);
    int Fail(const std::string& why);

    // The one place the window is drawn.
    void DrawFrame();

    // --- the window's events
    // False once the person quits.
    bool PumpEvents();
    // Escape: the top screen's close; false when that is the level host or the splash (save and quit).
    bool Back();
    // F1: the debug view with its console open, in debug mode only.
    void OpenConsole();
    // The application pause and focus as a phone reports them; each change is passed on once.
    void SetPaused(bool value);
    void SetFocused(bool value);
    // The window's drawable size in pixels (larger than its size in window units on high-density
    // displays).
    glm::ivec2 OutputSize() const;
    // Window units (origin top left) to screen pixels (origin bottom left).
    glm::vec2 FromWindow(int x, int y) const;
    // Fractions of the window (origin top left) to screen pixels (origin bottom left).
    glm::vec2 FromTouch(float x, float y) const;

    const LaunchOptions& options;
    const PublisherLink& link;
    engine::World world;
    GameWorld game;
    std::unique_ptr<engine::GlSurface> surface;        // the window and its OpenGL context
    std::unique_ptr<engine::GlSceneRenderer> drawer;   // draws each frame into it
    bool paused = false;
    bool focused = true;
    std::optional<SDL_FingerID> finger;  // the touch playing as pointer 0
};
