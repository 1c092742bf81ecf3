/*
 * Runs the game in a desktop window. Play opens the window, starts the game in it and then repeats
 * events, one world tick and one drawing until the person quits or the boot fails. PumpEvents
 * turns SDL's events into pointer, key, pause and size changes for the engine, and mouse and
 * finger positions both end in FromTouch, which undoes the letterboxing. The window has to exist
 * before the game starts, because the screen size comes from its pixels. The destructor takes the
 * drawing objects down before it stops SDL's video.
 */
#include "DesktopRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ConsoleScript.h"
#include "GameStart.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/camera/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GlSceneRenderer.h"
#include "engine/render/GlSurface.h"
#include "engine/render/Letterbox.h"
#include "localization/LabelFonts.h"
#include "shell/boot/Boot.h"
#include "shell/boot/SplashScreen.h"
#include "shell/boot/BootExt.h"
#include "shell/host/GameView.h"
#include "shell/level/GameApplication.h"
#include "shell/view/UIManager.h"

namespace {
// SDL's codes for keys without a character, such as the arrows, lie far above 127 and would turn
// into unrelated letters when cast to char; 'a' is 97 and passes.
bool IsAscii(SDL_Keycode key) { return key >= 0 && key < 128; }
}  // namespace

bool DesktopRun::OpenDisplay() {
    // An empty variable counts as unset, so no video is started without a display to show it.
    if (!HasEnvironment("DISPLAY") && !HasEnvironment("WAYLAND_DISPLAY")) return false;
    // Asked for a driver that shows nothing: known without starting video, which would leave
    // SDL's desktop-bus connection behind.
    if (IsBlindDriver(std::getenv("SDL_VIDEODRIVER"))) return false;
    // The driver is checked again after the start, since SDL may have picked one by itself when
    // the variable named none.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || IsBlindDriver(SDL_GetCurrentVideoDriver())) {
        StopVideo();
        return false;
    }
    return true;
}

// Options and link are kept as references, so the caller must keep both alive as long as the run.
DesktopRun::DesktopRun(const LaunchOptions& options, const PublisherLink& link)
    : options(options), link(link), world(options.seed) {}

DesktopRun::~DesktopRun() {
    // The drawer works in the surface's OpenGL context, so it has to go while that context still
    // exists.
    drawer.reset();
    surface.reset();
    StopVideo();
}

int DesktopRun::Play() {
    std::string error;
    surface = engine::GlSurface::OpenWindow("Flush Line", WINDOW_WIDTH, WINDOW_HEIGHT, error);
    if (!surface) return Fail(error);
    const bool vsync = surface->HasVsync();

    // Taken from the window's real pixels, which may differ from the size asked for above.
    const glm::ivec2 size = engine::PictureSizeFor(OutputSize());
    if (!StartGame(world, options, link, size.x, size.y, engine::SdlAudioBackend::OpenOrSilent(), game, error))
        return Fail(error);
    // Can only be made once the surface has opened, as it needs the OpenGL context.
    drawer = std::make_unique<engine::GlSceneRenderer>();
    if (!drawer->Ok()) return Fail(drawer->Error());
    UseLabelFonts(*drawer, world);

    ConsoleScript console(world, options, stdout);
    int result = 0;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (PumpEvents()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stall of 2.5 s moves the game on by 0.1 s, so nothing leaps ahead. The lower bound
        // keeps the step above zero even if the counter has not moved.
        const float dt = std::clamp(static_cast<float>((now - last) / ticksPerSecond), 1e-4f, LONGEST_FRAME);
        last = now;
        world.Tick(dt);
        // After the tick, so a level that began in this frame is already seen.
        console.AfterFrame();
        // Leaves the loop instead of returning, so the pause after it still takes place.
        if (const Boot* boot = Boot::Instance(); boot && boot->HasFailed()) {
            result = Fail(boot->BootError());
            break;
        }
        DrawFrame();
        // Without vsync the loop would spin as fast as it can: hold it near the display's pace.
        const double spent = (SDL_GetPerformanceCounter() - now) / ticksPerSecond;
        // A frame that took 5 ms leaves 11.67 ms, cut to a delay of 11 whole milliseconds.
        if (!vsync && spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
    }
    SetPaused(true);  // a phone pauses an app before it goes: everything is saved
    return result;
}

void DesktopRun::DrawFrame() {
    drawer->Draw(world, OutputSize());
    surface->Present();
}

void DesktopRun::StopVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // SDL_Quit would also shut down subsystems still in use elsewhere, so it waits until SDL
    // reports none.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// Null is not blind: an unset variable leaves the choice of driver to SDL.
bool DesktopRun::IsBlindDriver(const char* name) {
    return name && (SDL_strcasecmp(name, "dummy") == 0 || SDL_strcasecmp(name, "offscreen") == 0);
}

bool DesktopRun::HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Returns the exit code, so a caller can report and return in one statement.
int DesktopRun::Fail(const std::string& why) {
    std::fprintf(stderr, "game: %s\n", why.c_str());
    return 1;
}

bool DesktopRun::Back() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    // Searched from the front layer to the back; the last view of a layer is its top one, and
    // empty layers are passed over.
    for (UILayer layer : {UILayer::OVERLAY, UILayer::FOREGROUND, UILayer::BACKGROUND}) {
        const size_t count = ui->ViewCount(layer);
        UIView* top = count ? ui->ViewAt(layer, count - 1) : nullptr;
        if (!top) continue;
        // The level host and the splash are not closed: there Escape quits.
        if (dynamic_cast<GameView*>(top) || dynamic_cast<SplashScreen*>(top)) return false;
        // The view decides what closing means. The key counts as handled either way, so the game
        // does not quit.
        top->OnClose();
        return true;
    }
    return false;
}

void DesktopRun::OpenConsole() {
    const GameApplication* app = GameApplication::Instance();
    if (!app || !app->IsDebugMode()) return;  // the console is a tester's tool: only in debug mode
    const auto* boot = dynamic_cast<BootExt*>(Boot::Instance());
    if (GameView* host = boot ? boot->gameView.Get() : nullptr) host->OpenConsole();
}

void DesktopRun::SetPaused(bool value) {
    // Minimising may also cost the window its focus, which asks for the pause twice; the second
    // request stops here.
    if (paused == value) return;
    paused = value;
    world.SetApplicationPaused(value);
}

void DesktopRun::SetFocused(bool value) {
    if (focused == value) return;
    focused = value;
    world.SetApplicationFocus(value);
}

bool DesktopRun::PumpEvents() {
    SDL_Event event;
    // Empties the whole queue before the frame, so the tick sees all input that has arrived by
    // then.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
            // Key repeats are ignored, or holding Escape would close one screen after another and
            // then quit.
            if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat && !Back()) return false;
            if (event.key.keysym.sym == SDLK_F1 && !event.key.repeat) OpenConsole();
            // Repeats are let through here, so holding the key goes on deleting.
            if (event.key.keysym.sym == SDLK_BACKSPACE) game.input->EditKeyPressed(engine::EditKey::BACKSPACE);
            if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                game.input->EditKeyPressed(engine::EditKey::SUBMIT);
            // Letters and digits are game controls too (the SDL key codes of those are their characters;
            // the input system ignores the others).
            if (!event.key.repeat && IsAscii(event.key.keysym.sym)) game.input->KeyDown(static_cast<char>(event.key.keysym.sym));
            break;
        case SDL_KEYUP:
            // Uses the same filter as the key press, so a press that was passed on also gets its
            // release.
            if (IsAscii(event.key.keysym.sym)) game.input->KeyUp(static_cast<char>(event.key.keysym.sym));
            break;
        // Typed text goes to the text field that has the keyboard (the console's command line), if any.
        case SDL_TEXTINPUT:
            game.input->TextTyped(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                // The engine's screen follows the window, and FromTouch reads that size for each
                // position.
                const glm::ivec2 size = engine::PictureSizeFor(OutputSize());
                game.screen->SetSize(size.x, size.y);
                break;
            }
            // Leaving the window is leaving the app on a phone: paused, so everything is saved.
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // Focus goes before the pause, and on return the pause ends before focus comes
                // back.
                SetFocused(false);
                SetPaused(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                SetPaused(false);
                SetFocused(true);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                SetPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                // A window restored without focus stays paused; gaining the focus resumes it.
                if (focused) SetPaused(false);
                break;
            default:
                break;
            }
            break;
        // SDL also reports touches as mouse events; those come through the finger events instead.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                game.input->PointerDown(0, FromWindow(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // A move counts only while the left button is held, as a finger has no hovering.
            if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK))
                game.input->PointerMove(0, FromWindow(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                game.input->PointerUp(0, FromWindow(event.button.x, event.button.y));
            break;
        // The first finger down plays; others are ignored until it lifts.
        case SDL_FINGERDOWN:
            if (finger) break;
            finger = event.tfinger.fingerId;
            game.input->PointerDown(0, FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // An empty optional equals no id, so moves of an ignored finger are dropped, also
            // after the playing one has lifted.
            if (finger == event.tfinger.fingerId)
                game.input->PointerMove(0, FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            // A second finger lifting must not release the pointer the first one still holds.
            if (finger != event.tfinger.fingerId) break;
            finger.reset();
            game.input->PointerUp(0, FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        default:
            break;
        }
    }
    return true;
}

glm::ivec2 DesktopRun::OutputSize() const { return surface->DrawableSize(); }

glm::vec2 DesktopRun::FromWindow(int x, int y) const {
    int width = 1, height = 1;
    // Mouse events use the same window units, so the quotient is a fraction that does not depend
    // on pixel density: 270 of 540 gives 0.5. The lower bound of 1 avoids dividing by zero.
    SDL_GetWindowSize(surface->Window(), &width, &height);
    return FromTouch(static_cast<float>(x) / std::max(width, 1), static_cast<float>(y) / std::max(height, 1));
}

glm::vec2 DesktopRun::FromTouch(float x, float y) const {
    // The picture sits letterboxed in the window: the same box the renderer draws it into.
    const glm::vec2 output = OutputSize();
    // Say the output is 1080 by 960 and the screen 540 by 960, drawn in a box at x 270. The
    // fractions 0.5 and 0.25 give pixel (540, 720), then (270, 720) inside the box, and the scale
    // of 1 leaves that. A touch in the bar at fraction 0.1 gives x -162: positions outside the
    // picture are not clamped.
    const engine::Rect box = engine::LetterboxViewport(engine::Screen::SizeOf(&world), output);
    const glm::vec2 pixel{x * output.x, (1 - y) * output.y};
    return (pixel - glm::vec2(box.x, box.y)) * (engine::Screen::SizeOf(&world) / glm::vec2(box.width, box.height));
}
