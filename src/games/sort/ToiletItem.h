#pragma once
// One of the two toilets: its sign shows whom it is for.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "games/sort/Game.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace SortGame {

class ToiletItem : public GameItem {
public:
    TOILETTYPE _type = TOILETTYPE::BOY;
    engine::Ref<engine::SpriteRenderer> _render;    // the sign
    std::vector<engine::Ref<engine::Sprite>> _sprites;  // the signs by TOILETTYPE

    void SetTexture(TOILETTYPE type);

    // A sign for every TOILETTYPE, and a renderer to show it.
    std::string DataFault() const override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace SortGame
