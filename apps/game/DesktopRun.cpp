#include "DesktopRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/SdlAudioBackend.h"
#include "engine/camera/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GlSceneRenderer.h"
#include "engine/render/GlSurface.h"
#include "engine/render/Letterbox.h"
#include "engine/scene/SceneManager.h"
#include "localization/LabelFonts.h"
#include "shell/level/GameApplication.h"
#include "shell/view/UIManager.h"

bool DesktopRun::OpenDisplay() {
    if (!HasEnvironment("DISPLAY") && !HasEnvironment("WAYLAND_DISPLAY")) return false;
    // Asked for a driver that shows nothing: known without starting video, which would leave
    // SDL's desktop-bus connection behind.
    if (IsBlindDriver(std::getenv("SDL_VIDEODRIVER"))) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || IsBlindDriver(SDL_GetCurrentVideoDriver())) {
        StopVideo();
        return false;
    }
    return true;
}

DesktopRun::DesktopRun(const LaunchOptions& options) : options(options), world(options.seed) {}

DesktopRun::~DesktopRun() {
    drawer.reset();
    surface.reset();
    StopVideo();
}

int DesktopRun::Play() {
    std::string error;
    surface = engine::GlSurface::OpenWindow("Flush Line", WINDOW_WIDTH, WINDOW_HEIGHT, error);
    if (!surface) return Fail(error);
    const bool vsync = surface->HasVsync();

    const glm::ivec2 size = engine::PictureSizeFor(OutputSize());
    services = AddGameServices(world, options, size.x, size.y, engine::SdlAudioBackend::OpenOrSilent());
    app = BootGame(world, *services.scenes, 1.0f / 60, options.level, error);
    if (!app) return Fail(error);
    drawer = std::make_unique<engine::GlSceneRenderer>();
    if (!drawer->Ok()) return Fail(drawer->Error());
    UseLabelFonts(*drawer, world);
    StartLevel();

    int result = 0;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (PumpEvents()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = std::clamp(static_cast<float>((now - last) / ticksPerSecond), 1e-4f, LONGEST_FRAME);
        last = now;
        if (!Advance()) {
            result = 1;
            break;
        }
        world.Tick(dt);
        drawer->Draw(world, OutputSize());
        surface->Present();
        // Without vsync the loop would spin as fast as it can: hold it near the display's pace.
        const double spent = (SDL_GetPerformanceCounter() - now) / ticksPerSecond;
        if (!vsync && spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
    }
    world.SetApplicationPaused(true);
    return result;
}

void DesktopRun::StopVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool DesktopRun::IsBlindDriver(const char* name) {
    return name && (SDL_strcasecmp(name, "dummy") == 0 || SDL_strcasecmp(name, "offscreen") == 0);
}

bool DesktopRun::HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

int DesktopRun::Fail(const std::string& why) {
    std::fprintf(stderr, "game: %s\n", why.c_str());
    return 1;
}

void DesktopRun::StartLevel() {
    levelName = app->GetLevelName();
    std::printf("level %d \"%s\": loading\n", app->GetLevelNumber(), levelName.c_str());
    load = services.scenes->LoadSceneAsync(levelName);
    phase = Phase::LOADING;
}

bool DesktopRun::Advance() {
    const double now = world.GetTime().unscaledTime;
    switch (phase) {
    case Phase::LOADING: {
        if (!load->isDone) return true;
        if (!load->scene) {
            Fail("cannot load level \"" + levelName + "\": " + load->error);
            return false;
        }
        game = load->scene->FindComponent<BaseGame::BaseGame>();
        if (!game) {
            Fail("level \"" + levelName + "\" has no game component");
            return false;
        }
        phase = Phase::STARTING;  // the game begins after its first frame, as in the headless run
        return true;
    }
    case Phase::STARTING:
        if (!game) {
            Fail("the game of level \"" + levelName + "\" went away");
            return false;
        }
        game->BeginGame(false);
        app->SetCurrentGame(game.Get());
        phase = Phase::PLAYING;
        return true;
    case Phase::PLAYING:
        if (!game) {
            Fail("the game of level \"" + levelName + "\" went away");
            return false;
        }
        if (!game->HasEnd()) return true;
        won = game->HasWon();
        std::printf("level \"%s\": %s\n", levelName.c_str(), won ? "WIN" : "LOSE");
        phaseStart = now;
        phase = Phase::ENDED;
        return true;
    case Phase::ENDED:
        if (now - phaseStart < END_PAUSE) return true;
        if (!won || !UIManager::Instance()) {
            FinishLevel();
            return true;
        }
        resultPushed = resultShown = resultPopped = false;
        UIManager::Instance()->PushView(RESULT_VIEW, UILayer::FOREGROUND, [this](UIView* view) {
            resultPushed = true;
            resultShown = view != nullptr;
            phaseStart = world.GetTime().unscaledTime;
        });
        phase = Phase::RESULT;
        return true;
    case Phase::RESULT:
        if (!resultPushed) return true;
        if (!resultShown) {
            FinishLevel();
            return true;
        }
        if (now - phaseStart < RESULT_SECONDS) return true;
        if (UIManager* ui = UIManager::Instance()) {
            ui->PopView(UILayer::FOREGROUND, [this] { resultPopped = true; });
            phase = Phase::CLOSING_RESULT;
        } else {
            FinishLevel();
        }
        return true;
    case Phase::CLOSING_RESULT:
        if (resultPopped) FinishLevel();
        return true;
    }
    return true;
}

void DesktopRun::FinishLevel() {
    if (won) app->NextLevel();
    if (BaseGame::BaseGame* finished = game.Get()) finished->EndGame(false);
    app->SetCurrentGame(nullptr);
    game = nullptr;
    won = false;
    if (engine::Scene* level = world.FindScene(levelName)) services.scenes->UnloadSceneAsync(level);
    StartLevel();
}

bool DesktopRun::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE) return false;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                const glm::ivec2 size = engine::PictureSizeFor(OutputSize());
                services.screen->SetSize(size.x, size.y);
            }
            break;
        // SDL also reports touches as mouse events; those come through the finger events instead.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                services.input->PointerDown(0, FromWindow(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK))
                services.input->PointerMove(0, FromWindow(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                services.input->PointerUp(0, FromWindow(event.button.x, event.button.y));
            break;
        // The first finger down plays; others are ignored until it lifts.
        case SDL_FINGERDOWN:
            if (finger) break;
            finger = event.tfinger.fingerId;
            services.input->PointerDown(0, FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (finger == event.tfinger.fingerId)
                services.input->PointerMove(0, FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (finger != event.tfinger.fingerId) break;
            finger.reset();
            services.input->PointerUp(0, FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        default:
            break;
        }
    }
    return true;
}

glm::ivec2 DesktopRun::OutputSize() const {
    return surface->DrawableSize();
}

glm::vec2 DesktopRun::FromWindow(int x, int y) const {
    int width = 1, height = 1;
    SDL_GetWindowSize(surface->Window(), &width, &height);
    return FromTouch(static_cast<float>(x) / std::max(width, 1), static_cast<float>(y) / std::max(height, 1));
}

glm::vec2 DesktopRun::FromTouch(float x, float y) const {
    // The picture sits letterboxed in the window: the same box the renderer draws it into.
    const glm::vec2 output = OutputSize();
    const engine::Rect box = engine::LetterboxViewport(engine::Screen::SizeOf(&world), output);
    const glm::vec2 pixel{x * output.x, (1 - y) * output.y};
    return (pixel - glm::vec2(box.x, box.y)) * (engine::Screen::SizeOf(&world) / glm::vec2(box.width, box.height));
}
