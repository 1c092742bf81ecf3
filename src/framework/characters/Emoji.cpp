/*
 * Chooses a picture, by index or at random, and shows it as a bubble. SetEmoji and the OnRandom
 * methods all end in Show, which sets isAnimation; until OnAnimationDone clears it, further
 * requests are dropped. The animation therefore has to call OnAnimationDone, or the first bubble
 * stays up and blocks the rest.
 */
#include "framework/characters/Emoji.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"

namespace Characters {

const std::vector<std::pair<std::string, int>>& EnumNames(EMOJISTATUS) {
    static const std::vector<std::pair<std::string, int>> names{
        {"GOOD", 0}, {"SICK", 1}, {"ANGRY", 2}, {"SCARE", 3}, {"HAPPY", 4}};
    return names;
}

engine::Sprite* Emoji::Pick(const std::vector<engine::Ref<engine::Sprite>>& list) {
    if (list.empty()) return nullptr;
    // Both bounds of RangeInt can be drawn, hence size - 1; the empty list was ruled out first.
    return list[Rand().RangeInt(0, static_cast<int>(list.size()) - 1)].Get();
}

void Emoji::Show(engine::Sprite* picture) {
    // A null picture, as from Pick on an empty list, must not set isAnimation, since no animation
    // would follow to clear it.
    if (isAnimation || !picture) return;
    if (_sprireRender) {
        _sprireRender->SetSprite(picture);
        _sprireRender->SetEnabled(true);
    }
    if (_animEmoji) _animEmoji->SetTrigger("show");
    isAnimation = true;
}

void Emoji::SetEmoji(int index) {
    if (index < 0 || index >= static_cast<int>(_listEmoji.size())) return;
    Show(_listEmoji[index].Get());
}

void Emoji::OnAnimationDone() {
    isAnimation = false;
    if (_sprireRender) _sprireRender->SetEnabled(false);
}

void Emoji::OnRandomHappy() {
    if (isAnimation) return;
    // Without isNewEmoji the first branch is taken whatever the draw.
    if (Rand().RangeInt(0, 9) < 7 || !isNewEmoji)
        SetEmoji(Rand().RangeInt(0, 1) == 0 ? EMOJISTATUS::GOOD : EMOJISTATUS::HAPPY);
    else
        Show(Pick(_listHappy));
}

void Emoji::OnRandomAngry() {
    if (isAnimation) return;
    if (Rand().RangeInt(0, 9) < 7 || !isNewEmoji) {
        // A second draw splits the remaining 65%: within this branch ANGRY gets 35%, SICK 0.65 x
        // 0.70 = 45.5% and SCARE 19.5%.
        if (Rand().RangeInt(0, 99) < 35)
            SetEmoji(EMOJISTATUS::ANGRY);
        else if (Rand().RangeInt(0, 99) < 70)
            SetEmoji(EMOJISTATUS::SICK);
        else
            SetEmoji(EMOJISTATUS::SCARE);
    } else {
        Show(Pick(_listAngry));
    }
}

void Emoji::OnRandomEmoji() {
    if (isAnimation) return;
    engine::Sprite* picture = Pick(_listEmoji);
    // Draws of 7, 8 and 9 replace the first pick; if _listAngry is empty, nothing shows then.
    if (Rand().RangeInt(0, 9) > 6 && isNewEmoji) picture = Pick(_listAngry);
    Show(picture);
}

void Emoji::Describe(engine::TypeBuilder& t) {
    t.Field<&Emoji::_listEmoji>("_listEmoji")
        .Field<&Emoji::_listAngry>("_listAngry")
        .Field<&Emoji::_listHappy>("_listHappy")
        .Field<&Emoji::_sprireRender>("_sprireRender")
        .Field<&Emoji::_animEmoji>("_animEmoji")
        .Field<&Emoji::isNewEmoji>("isNewEmoji")
        .Operation<static_cast<void (Emoji::*)(int)>(&Emoji::SetEmoji)>("SetEmoji")
        .Operation<&Emoji::OnRandomHappy>("OnRandomHappy")
        .Operation<&Emoji::OnRandomAngry>("OnRandomAngry")
        .Operation<&Emoji::OnRandomEmoji>("OnRandomEmoji")
        .Operation<&Emoji::OnAnimationDone>("OnAnimationDone");
}

}  // namespace Characters

ENGINE_REGISTER_COMPONENT(Characters::Emoji, "Emoji")
