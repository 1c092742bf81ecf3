#pragma once
// A bubble with a fixed list of pictures, shown by index (unlike Emoji, it never draws at random
// and shows every request). Its animation hides it again (an event calling Hide) once the bubble has
// played.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Sprite;
class SpriteRenderer;
class TypeBuilder;
}  // namespace engine

namespace Characters {

// Indexes into EmojiHandler::sprites.
enum class EMOJI { IN_LOVE = 0, HAPPY = 1, SAD = 2, ANGRY = 3, AWWW = 4 };
const std::vector<std::pair<std::string, int>>& EnumNames(EMOJI);

class EmojiHandler : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // where the picture is shown
    engine::Ref<engine::Animator> animator;              // plays the bubble on the trigger "show"
    std::vector<engine::Ref<engine::Sprite>> sprites;

    // Shows sprites[index]; an index outside the list does nothing.
    void TriggerEmoji(int index);
    void TriggerEmoji(EMOJI emoji) { TriggerEmoji(static_cast<int>(emoji)); }
    // Takes the picture away (a sprite renderer without a picture would draw a plain square).
    void Hide();

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace Characters
