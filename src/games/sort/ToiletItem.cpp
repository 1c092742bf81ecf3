/*
 * Shows a toilet's type as a sprite on its sign. The type's numeric value is the index into
 * _sprites, so the order of that list must follow TOILETTYPE.
 */
#include "games/sort/ToiletItem.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"

namespace SortGame {

void ToiletItem::SetTexture(TOILETTYPE type) {
    _type = type;
    const auto index = static_cast<size_t>(type);
    // Without a renderer, or with an index past the list, the new type is still stored but the
    // sign stays as it was.
    if (engine::SpriteRenderer* sign = _render.Get(); sign && index < _sprites.size()) sign->SetSprite(_sprites[index].Get());
}

std::string ToiletItem::DataFault() const { return SignsFault("_render", _render.Get() != nullptr, "_sprites", _sprites.size()); }

void ToiletItem::Describe(engine::TypeBuilder& t) {
    BaseGame::BaseGameItem::Describe(t);
    t.Field<&ToiletItem::_type>("_type").Field<&ToiletItem::_render>("_render").Field<&ToiletItem::_sprites>("_sprites");
}

}  // namespace SortGame

ENGINE_REGISTER_COMPONENT(SortGame::ToiletItem, "SortGame.ToiletItem")
