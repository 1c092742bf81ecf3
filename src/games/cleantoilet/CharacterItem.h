#pragma once
// The toilet's owner: a tap on it asks the game to flush (or, before the operation, only saddens it).
// Its face is a picture chosen by face (Characters::FaceID).
#include "engine/core/Object.h"
#include "games/cleantoilet/Game.h"

namespace engine {
class SpriteChoice;
struct PointerEventData;
}  // namespace engine

namespace CleanToilet {

class CharacterItem : public GameItem {
public:
    engine::Ref<engine::SpriteChoice> _char;  // its faces, by Characters::FaceID
    engine::Ref<engine::Animator> _anim;  // "win"

    // Wired to the owner's tap.
    void OnFinishClick(const engine::PointerEventData* data);
    void OnHappy();
    void Said();

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace CleanToilet
