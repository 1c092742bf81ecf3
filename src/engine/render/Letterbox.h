#pragma once
// The game's picture keeps its shape in a window of another shape: it is drawn as large as fits,
// centred, with bars on the two sides that are left over.
#include <glm/glm.hpp>

#include "engine/data/CallArg.h"

namespace engine {

// The shapes (width over height) the game's layouts are made for: from the tallest phones to a tablet's
// 3:4. A window of another shape shows the picture at the nearest of them, with bars around it.
constexpr float NARROWEST_ASPECT = 9.0f / 21.0f;
constexpr float WIDEST_ASPECT = 3.0f / 4.0f;

// The picture's size in pixels for an output of the given size: the output itself when its shape is
// one the layouts are made for, else the largest picture of the nearest such shape that fits.
glm::ivec2 PictureSizeFor(const glm::ivec2& output);

// The largest rectangle of picture's proportions centred in output (both in pixels): x, y of its
// bottom left corner, width and height, whole pixels.
Rect LetterboxViewport(const glm::vec2& picture, const glm::vec2& output);

}  // namespace engine
