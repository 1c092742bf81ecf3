/*
 * Holds a line's points with bounds-checked edits and registers its fields and resize operation
 * under the type name LineRenderer.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"

namespace engine {

// A negative count becomes 0; cast straight to size_t it would ask for a huge vector.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index >= 0 && index < PositionCount()) positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::Describe(TypeBuilder& t) {
    t.Field<&LineRenderer::positions>("positions")
        .Field<&LineRenderer::width>("width")
        .Field<&LineRenderer::color>("color")
        .Operation<&LineRenderer::SetPositionCount>("SetPositionCount");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::LineRenderer, "LineRenderer")
