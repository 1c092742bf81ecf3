/*
 * Plays a queue person's reactions, pairing the sign over their head with a haptic and a sound.
 * The level's queue task calls them in order: ready, wrong for each failed check, correct, then
 * done. The sign is optional, so its uses test for null and the rest of the reaction plays without
 * it.
 */
#include "games/sort/CharacterItem.h"

#include "audio/HapticFeedback.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "framework/game/GameSounds.h"
#include "games/sort/SmallEmoji.h"

namespace SortGame {

void CharacterItem::OnCreate() {
    if (engine::Animator* idle = _anim.Get()) idle->speed = Rand().Range(0.8f, 1.0f);
}

void CharacterItem::OnReady() {
    // Stays set from here on; SortBot does not swipe for a person before it.
    isReady = true;
    if (SmallEmoji* sign = _emoji.Get()) sign->Show(_type);
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactLight);
    BaseGame::PlayRandomSound(ExSoundIDs::GOTTA_PEE_1, ExSoundIDs::GOTTA_PEE_4);
}

void CharacterItem::OnWrong() {
    if (SmallEmoji* sign = _emoji.Get()) sign->OnRandomAngry();
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactHeavy);
    BaseGame::PlaySound(ExSoundIDs::SFX_OUH);
}

void CharacterItem::OnCorrect() {
    if (SmallEmoji* sign = _emoji.Get()) sign->OnRandomHappy();
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactLight);
    BaseGame::PlayRandomSound(ExSoundIDs::SFX_COLLECT_ITEM_1, ExSoundIDs::SFX_COLLECT_ITEM_4);
}

// Hides just the sign: the person is still to be seen walking to the toilet.
void CharacterItem::OnDone() {
    if (SmallEmoji* sign = _emoji.Get()) sign->Hide();
}

void CharacterItem::Describe(engine::TypeBuilder& t) {
    BaseGame::BaseGameItem::Describe(t);
    t.Field<&CharacterItem::_anim>("_anim").Field<&CharacterItem::_type>("_type").Field<&CharacterItem::_emoji>("_emoji");
}

}  // namespace SortGame

ENGINE_REGISTER_COMPONENT(SortGame::CharacterItem, "SortGame.CharacterItem")
