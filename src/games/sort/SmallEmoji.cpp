/*
 * Switches the sign over a person's head on and off and passes the cheering or sulking on to the
 * shared big bubble. Show picks the picture by the type's number, so the list must follow the
 * enum's order.
 */
#include "games/sort/SmallEmoji.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"
#include "framework/characters/Emoji.h"

namespace SortGame {

void SmallEmoji::Show(TOILETTYPE type) {
    const auto index = static_cast<size_t>(type);
    // An index past the list leaves the sprite as it was; the bubble still appears.
    if (engine::SpriteRenderer* sign = _emoji.Get(); sign && index < _listEmoji.size()) sign->SetSprite(_listEmoji[index].Get());
    // Undoes an earlier Hide before the pop is triggered.
    GetNode()->SetActive(true);
    if (engine::Animator* pop = _anim.Get()) pop->SetTrigger("show");
}

void SmallEmoji::Hide() { GetNode()->SetActive(false); }

void SmallEmoji::OnRandomHappy() {
    if (Characters::Emoji* big = _emojiBig.Get()) big->OnRandomHappy();
}

void SmallEmoji::OnRandomAngry() {
    if (Characters::Emoji* big = _emojiBig.Get()) big->OnRandomAngry();
}

// Asks for the renderer and pictures only; the pop animator and big bubble may be absent.
std::string SmallEmoji::DataFault() const { return SignsFault("_emoji", _emoji.Get() != nullptr, "_listEmoji", _listEmoji.size()); }

void SmallEmoji::Describe(engine::TypeBuilder& t) {
    t.Field<&SmallEmoji::_anim>("_anim")
        .Field<&SmallEmoji::_emoji>("_emoji")
        .Field<&SmallEmoji::_listEmoji>("_listEmoji")
        .Field<&SmallEmoji::_emojiBig>("_emojiBig");
}

}  // namespace SortGame

ENGINE_REGISTER_COMPONENT(SortGame::SmallEmoji, "SortGame.SmallEmoji")
