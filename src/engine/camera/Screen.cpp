/*
 * Holds a pixel size that stays at least 1x1: the constructor goes through SetSize, so a size
 * refused there leaves the members at their defaults.
 */
#include "engine/camera/Screen.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

Screen::Screen(int width, int height) { SetSize(width, height); }

void Screen::SetSize(int newWidth, int newHeight) {
    // One bad side refuses both, so 0x500 does not change the height alone.
    if (newWidth < 1 || newHeight < 1) {
        LogWarning("screen size " + std::to_string(newWidth) + "x" + std::to_string(newHeight) +
                   " refused; keeping " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    width = newWidth;
    height = newHeight;
}

glm::vec2 Screen::SizeOf(const World* world) {
    const Screen* screen = world ? world->GetSystem<Screen>() : nullptr;
    if (!screen) return {DEFAULT_WIDTH, DEFAULT_HEIGHT};
    return {screen->Width(), screen->Height()};
}

}  // namespace engine
