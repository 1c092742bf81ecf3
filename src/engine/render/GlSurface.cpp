/*
 * Opens an SDL window, shown or hidden, with a current OpenGL 3.3 core context, and reads its
 * picture back as RGBA bytes. Both ways of opening end in Open, which fills a surface step by step
 * and reports failure by a null result and the error text. The surface owns its window and
 * context, and also SDL's video when the offscreen path had to start it.
 */
#include "engine/render/GlSurface.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Video also opens SDL's desktop-bus connection, which only SDL_Quit closes.
void StopVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Only when no other subsystem still runs, since SDL_Quit would shut those down too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// The GL driver (Mesa's dri/*.so) keeps one-time state in its globals. SDL unloads it with the last
// context, which would leave that state unreachable and reported as leaked by the sanitizers, and a
// second context would load and set it up again. So a driver, once loaded, stays for the process.
void KeepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // RTLD_NOLOAD touches only what is already mapped; RTLD_NODELETE then pins it, so the
            // handle need not be kept.
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace

std::unique_ptr<GlSurface> GlSurface::OpenWindow(const char* title, int width, int height, std::string& error) {
    return Open(title, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, error);
}

std::unique_ptr<GlSurface> GlSurface::OpenOffscreen(int width, int height, std::string& error) {
    bool started = false;
    // With video already running its driver stays, and the surface is just a hidden window that
    // must not stop video later.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // a later start of video picks its driver as usual
        if (!ok) {
            error = std::string("SDL's offscreen video does not start: ") + SDL_GetError();
            return nullptr;
        }
        started = true;
    }
    auto surface = Open("offscreen", width, height, SDL_WINDOW_HIDDEN, error);
    // On failure Open has already destroyed its surface, whose ownsVideo was still false, so video
    // is stopped here.
    if (surface) surface->ownsVideo = started;
    else if (started) StopVideo();
    return surface;
}

std::unique_ptr<GlSurface> GlSurface::Open(const char* title, int width, int height, unsigned flags,
                                           std::string& error) {
    // SDL reads these while creating the window and context, so they must be set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    std::unique_ptr<GlSurface> surface(new GlSurface());
    surface->window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       flags | SDL_WINDOW_OPENGL);
    // Each early return destroys the half-made surface, and its destructor frees only what exists.
    if (!surface->window) {
        error = std::string("cannot open a window for OpenGL: ") + SDL_GetError();
        return nullptr;
    }
    surface->context = SDL_GL_CreateContext(surface->window);
    if (!surface->context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(surface->window, surface->context);
    KeepGlDriverLoaded();
    // Epoxy needs the current context to answer, as major * 10 + minor: 3.1 gives 31 and is
    // refused.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10) +
                " is older than 3.3";
        return nullptr;
    }
    surface->vsync = (flags & SDL_WINDOW_HIDDEN) == 0 && SDL_GL_SetSwapInterval(1) == 0;
    return surface;
}

// The context goes before its window, and both before the video subsystem they depend on.
GlSurface::~GlSurface() {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(window);
    if (ownsVideo) StopVideo();
}

glm::ivec2 GlSurface::DrawableSize() const {
    int width = 1, height = 1;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return {std::max(width, 1), std::max(height, 1)};
}

void GlSurface::Present() { SDL_GL_SwapWindow(window); }

// Call it before Present, as a swap leaves the back buffer undefined, and with the window's own
// framebuffer bound.
void GlSurface::ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) const {
    size = DrawableSize();
    const size_t row = static_cast<size_t>(size.x) * 4;
    rgba.resize(row * static_cast<size_t>(size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL counts rows from the bottom.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in: of 5 rows, 0 and 4 then 1 and 3 trade places, and row 2
    // stays.
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* top = rgba.data() + row * static_cast<size_t>(y);
        std::uint8_t* bottom = rgba.data() + row * static_cast<size_t>(size.y - 1 - y);
        std::copy(top, top + row, swap.data());
        std::copy(bottom, bottom + row, top);
        std::copy(swap.data(), swap.data() + row, bottom);
    }
}

}  // namespace engine
