#pragma once
// The game's picture keeps its shape in a window of another shape: it is drawn as large as fits,
// centred, with bars on the two sides that are left over.
#include <glm/glm.hpp>

#include "engine/data/CallArg.h"

namespace engine {

// The largest rectangle of picture's proportions centred in output (both in pixels): x, y of its
// bottom left corner, width and height, whole pixels.
Rect LetterboxViewport(const glm::vec2& picture, const glm::vec2& output);

}  // namespace engine
