#pragma once
// Where the scene renderer draws: the game's window with an OpenGL 3.3 core context, or an offscreen
// surface with the same context (SDL's offscreen video driver on EGL, Mesa's software GL on a machine
// without a display) for screenshots, screenshot tests and benchmarks.
//
// A surface makes its context current when it opens and keeps it current; one surface at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct SDL_Window;

namespace engine {

class GlSurface {
public:
    // A resizable window of width x height window units. SDL's video must already be running on a
    // driver that shows windows. nullptr with the reason in error.
    static std::unique_ptr<GlSurface> OpenWindow(const char* title, int width, int height, std::string& error);
    // A hidden surface of width x height pixels. Starts SDL's video on the offscreen driver unless video
    // is already running (then the window is a hidden one of that driver) and stops it again when closed.
    static std::unique_ptr<GlSurface> OpenOffscreen(int width, int height, std::string& error);

    ~GlSurface();
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;

    SDL_Window* Window() const { return window; }
    // Pixels that GL draws into (more than window units on high-density displays).
    glm::ivec2 DrawableSize() const;
    // Whether Present waits for the display (false offscreen, or when the driver refuses).
    bool HasVsync() const { return vsync; }

    // Shows the frame drawn since the last call.
    void Present();
    // The frame drawn so far, before Present: width x height RGBA pixels, rows from the top.
    void ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) const;

private:
    GlSurface() = default;
    static std::unique_ptr<GlSurface> Open(const char* title, int width, int height, unsigned flags, std::string& error);

    SDL_Window* window = nullptr;
    void* context = nullptr;  // SDL_GLContext
    bool vsync = false;
    bool ownsVideo = false;   // this surface started SDL's video and stops it
};

}  // namespace engine
