/*
 * Swaps a sprite renderer's picture by list index: Show checks the index, picks the renderer,
 * hands it the sprite and records the number.
 */
#include "engine/render/SpriteChoice.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"

namespace engine {

void SpriteChoice::Show(int index) {
    if (index < 0 || index >= static_cast<int>(sprites.size())) return;
    SpriteRenderer* target = renderer ? renderer.Get() : GetComponent<SpriteRenderer>();
    // Leaving here keeps Shown() at the last index that reached a renderer.
    if (!target) return;
    target->SetSprite(sprites[index].Get());
    shown = index;
}

void SpriteChoice::Describe(TypeBuilder& t) {
    t.Field<&SpriteChoice::renderer>("renderer").Field<&SpriteChoice::sprites>("sprites").Operation<&SpriteChoice::Show>("Show");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::SpriteChoice, "SpriteChoice")
