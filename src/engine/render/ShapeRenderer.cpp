/*
 * Describes ShapeRenderer to the type registry: Describe ties text names to the component's
 * members and its operation, and EnumNames does so for the shape kinds.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

// The unnamed argument only selects this overload by its type. The numbers repeat ShapeKind's
// order, so a kind added or moved there needs the same change here.
const std::vector<std::pair<std::string, int>>& EnumNames(ShapeKind) {
    static const std::vector<std::pair<std::string, int>> names{
        {"BOX", 0}, {"ELLIPSE", 1}, {"CAPSULE", 2}, {"RING", 3}, {"SPIKES", 4}};
    return names;
}

void ShapeRenderer::Describe(TypeBuilder& t) {
    t.Field<&ShapeRenderer::shape>("shape")
        .Field<&ShapeRenderer::size>("size")
        .Field<&ShapeRenderer::offset>("offset")
        .Field<&ShapeRenderer::color>("color")
        .Field<&ShapeRenderer::outlineColor>("outlineColor")
        .Field<&ShapeRenderer::outlineWidth>("outlineWidth")
        .Field<&ShapeRenderer::cornerRadius>("cornerRadius")
        .Field<&ShapeRenderer::shading>("shading")
        .Field<&ShapeRenderer::sortingOrder>("sortingOrder")
        .Operation<&ShapeRenderer::SetColor>("SetColor");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::ShapeRenderer, "ShapeRenderer")
