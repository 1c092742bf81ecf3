/*
 * Puts a chosen picture on the sprite renderer and triggers its animation. TriggerEmoji keeps no
 * busy flag, so a new request replaces the picture at once, even while an earlier bubble is
 * playing; Hide disables the renderer and the next TriggerEmoji enables it again.
 */
#include "framework/characters/EmojiHandler.h"

#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"

namespace Characters {

const std::vector<std::pair<std::string, int>>& EnumNames(EMOJI) {
    static const std::vector<std::pair<std::string, int>> names{
        {"IN_LOVE", 0}, {"HAPPY", 1}, {"SAD", 2}, {"ANGRY", 3}, {"AWWW", 4}};
    return names;
}

void EmojiHandler::TriggerEmoji(int index) {
    if (index < 0 || index >= static_cast<int>(sprites.size())) return;
    // Renderer and animator are optional on their own: either can be missing and the other still
    // runs.
    if (engine::SpriteRenderer* shown = spriteRenderer.Get()) {
        shown->SetSprite(sprites[index].Get());
        shown->SetEnabled(true);
    }
    if (animator) animator->SetTrigger("show");
}

void EmojiHandler::Hide() {
    if (engine::SpriteRenderer* shown = spriteRenderer.Get()) shown->SetEnabled(false);
}

void EmojiHandler::Describe(engine::TypeBuilder& t) {
    t.Field<&EmojiHandler::spriteRenderer>("spriteRenderer")
        .Field<&EmojiHandler::animator>("animator")
        .Field<&EmojiHandler::sprites>("sprites")
        .Operation<static_cast<void (EmojiHandler::*)(int)>(&EmojiHandler::TriggerEmoji)>("TriggerEmoji")
        .Operation<&EmojiHandler::Hide>("Hide");
}

}  // namespace Characters

ENGINE_REGISTER_COMPONENT(Characters::EmojiHandler, "EmojiHandler")
