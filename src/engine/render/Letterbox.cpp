/*
 * Fits a picture into an output of another shape: one function picks the picture's pixel size by
 * clamping its aspect, the other centres a picture in whole pixels.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect LetterboxViewport(const glm::vec2& picture, const glm::vec2& output) {
    if (picture.x <= 0 || picture.y <= 0 || output.x <= 0 || output.y <= 0) return {0, 0, output.x, output.y};
    const float scale = std::min(output.x / picture.x, output.y / picture.y);
    const float width = std::max(1.0f, std::round(picture.x * scale));
    const float height = std::max(1.0f, std::round(picture.y * scale));
    return {std::floor((output.x - width) * 0.5f), std::floor((output.y - height) * 0.5f), width, height};
}

glm::ivec2 PictureSizeFor(const glm::ivec2& output) {
    const glm::vec2 size = glm::max(glm::vec2(output), glm::vec2(1));
    const float aspect = std::clamp(size.x / size.y, NARROWEST_ASPECT, WIDEST_ASPECT);
    // A 1000 x 1000 output has aspect 1, clamped to 0.75, so the height rules and the picture is
    // 750 x 1000.
    const glm::vec2 fitted = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y) : glm::vec2(size.x, size.x / aspect);
    return glm::max(glm::ivec2(glm::round(fitted)), glm::ivec2(1));
}

}  // namespace engine
