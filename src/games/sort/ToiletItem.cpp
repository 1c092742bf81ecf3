#include "games/sort/ToiletItem.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"

namespace SortGame {

void ToiletItem::SetTexture(TOILETTYPE type) {
    _type = type;
    const auto index = static_cast<size_t>(type);
    if (engine::SpriteRenderer* sign = _render.Get(); sign && index < _sprites.size()) sign->SetSprite(_sprites[index].Get());
}

std::string ToiletItem::DataFault() const {
    std::string why;
    if (!_render) why = "_render: the sign's renderer is missing";
    else if (_sprites.size() < TOILET_TYPES)
        why = "_sprites: a sign for each of BOY, GIRL and ANIMAL is needed, " + std::to_string(_sprites.size()) + " given";
    return why;
}

void ToiletItem::Describe(engine::TypeBuilder& t) {
    BaseGame::BaseGameItem::Describe(t);
    t.Field<&ToiletItem::_type>("_type").Field<&ToiletItem::_render>("_render").Field<&ToiletItem::_sprites>("_sprites");
}

}  // namespace SortGame

ENGINE_REGISTER_COMPONENT(SortGame::ToiletItem, "SortGame.ToiletItem")
