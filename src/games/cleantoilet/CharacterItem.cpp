/*
 * Passes taps on the owner to the game and shows the owner's mood. The tap decides nothing itself:
 * the game's status settles whether Said or, by way of the flush, OnHappy is called back.
 */
#include "games/cleantoilet/CharacterItem.h"

#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/SpriteChoice.h"
#include "framework/characters/CharacterLook.h"

namespace CleanToilet {

void CharacterItem::OnFinishClick(const engine::PointerEventData*) {
    if (Game* g = game.Get()) g->OnCharacterClick();
}

void CharacterItem::OnHappy() {
    if (engine::SpriteChoice* face = _char.Get()) face->Show(static_cast<int>(Characters::FaceID::HAPPY));
    if (engine::Animator* anim = _anim.Get()) anim->SetTrigger("win");
}

void CharacterItem::Said() {
    // Changes the face alone, without an animation; nothing in this class sets it back until
    // OnHappy replaces it.
    if (engine::SpriteChoice* face = _char.Get()) face->Show(static_cast<int>(Characters::FaceID::SAD));
}

void CharacterItem::Describe(engine::TypeBuilder& t) {
    BaseGame::BaseGameItem::Describe(t);
    t.Field<&CharacterItem::_char>("_char").Field<&CharacterItem::_anim>("_anim").Operation<&CharacterItem::OnFinishClick>(
        "OnFinishClick");
}

}  // namespace CleanToilet

ENGINE_REGISTER_COMPONENT(CleanToilet::CharacterItem, "CleanToilet.CharacterItem")
