#pragma once
// The size of the screen the game draws to, in pixels. Cameras, canvases and the input system read it
// through SizeOf(world); a world without a Screen system gets the default portrait phone size, which
// is also what headless runs use.
#include <glm/glm.hpp>

#include "engine/core/World.h"

namespace engine {

class Screen : public WorldSystem {
public:
    static constexpr int DEFAULT_WIDTH = 1080;
    static constexpr int DEFAULT_HEIGHT = 1920;

    explicit Screen(int width = DEFAULT_WIDTH, int height = DEFAULT_HEIGHT);

    int Width() const { return width; }
    int Height() const { return height; }
    // Sizes below one pixel are refused (logged) so no projection ever divides by zero.
    void SetSize(int newWidth, int newHeight);

    // Width and height in pixels of the world's screen; the defaults when world is null or has none.
    static glm::vec2 SizeOf(const World* world);

private:
    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
};

}  // namespace engine
