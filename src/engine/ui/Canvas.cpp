/*
 * Derives the pixel scale of a UI tree and its size in canvas units from the current screen size,
 * anew on each call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Screen.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

float Canvas::ScaleFactor() const {
    // A zero or negative side would break the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const glm::vec2 screen = Screen::SizeOf(GetWorld());
    // Blending in log space keeps the scale halfway between the two ratios, not their mean.
    const float match = std::clamp(matchHeight, 0.0f, 1.0f);
    // With matchHeight 0.5, ratios of 2 and 0.5 blend to exp(0) = 1, where a plain mean would give
    // 1.25.
    const float byWidth = std::log(screen.x / referenceResolution.x);
    const float byHeight = std::log(screen.y / referenceResolution.y);
    return std::exp(byWidth + (byHeight - byWidth) * match);
}

glm::vec2 Canvas::Size() const { return Screen::SizeOf(GetWorld()) / ScaleFactor(); }

void Canvas::Describe(TypeBuilder& t) {
    t.Field<&Canvas::referenceResolution>("referenceResolution")
        .Field<&Canvas::matchHeight>("matchHeight")
        .Field<&Canvas::sortingOrder>("sortingOrder");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Canvas, "Canvas")
