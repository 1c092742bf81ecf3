#pragma once
// The bubble over a person's head: the sign of the toilet they need, and the shared big bubble that
// cheers or sulks at the player's choice.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "games/sort/Game.h"

namespace engine {
class Animator;
class Sprite;
class SpriteRenderer;
}  // namespace engine
namespace Characters {
class Emoji;
}

namespace SortGame {

class SmallEmoji : public engine::Component {
public:
    engine::Ref<engine::Animator> _anim;               // "show" pops the sign in
    engine::Ref<engine::SpriteRenderer> _emoji;
    std::vector<engine::Ref<engine::Sprite>> _listEmoji;  // the signs by TOILETTYPE
    engine::Ref<Characters::Emoji> _emojiBig;           // shared by the whole queue

    void Show(TOILETTYPE type);
    void Hide();
    void OnRandomHappy();
    void OnRandomAngry();

    // A sign for every TOILETTYPE, and a renderer to show it.
    std::string DataFault() const override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace SortGame
