/*
 * Stores the sprite to draw and lists the component's fields and operations by name for the type
 * registry; the drawing itself is not done here.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Sprite.h"

namespace engine {

// Null is stored like any other value and clears the picture.
void SpriteRenderer::SetSprite(Sprite* value) { sprite = value; }

void SpriteRenderer::Describe(TypeBuilder& t) {
    t.Field<&SpriteRenderer::sprite>("sprite")
        .Field<&SpriteRenderer::color>("color")
        .Field<&SpriteRenderer::flipX>("flipX")
        .Field<&SpriteRenderer::flipY>("flipY")
        .Field<&SpriteRenderer::sortingOrder>("sortingOrder")
        .Operation<&SpriteRenderer::SetSprite>("SetSprite")
        .Operation<&SpriteRenderer::SetColor>("SetColor");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::SpriteRenderer, "SpriteRenderer")
