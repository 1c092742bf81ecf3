#pragma once
// The debug console's emulation of another screen shape ("set_res 9 16"): the screen keeps its
// measured height and narrows, or keeps its width and shortens, to the asked ratio; the window
// shows the picture letterboxed. The first request measures the real screen; asking for its own
// ratio again, or "reset_res", gives it back. Nothing of it is saved.
#include <optional>

#include <glm/glm.hpp>

class ScreenRatio {
public:
    static constexpr float TOLERANCE = 1e-6f;  // relative: a ratio this close is the same

    float debugScreenRatio = -1;     // the emulated width / height; -1: none
    int originalScreenWidth = 0;     // pixels, measured at the first request
    int originalScreenHeight = 0;
    float originalScreenRatio = -1;  // -1 until measured

    // The screen size to set for the ratio ratioWidth / ratioHeight (both above 0) on a screen of
    // `screen` pixels now; nullopt when nothing is to change.
    std::optional<glm::ivec2> SetResolution(float ratioWidth, float ratioHeight, glm::ivec2 screen);
    // The measured size when an emulation is on; nullopt when there is none.
    std::optional<glm::ivec2> ResetResolution();
};
