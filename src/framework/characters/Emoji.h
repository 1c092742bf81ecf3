#pragma once
// The bubble above a character that shows how it feels. A bubble shows (its sprite renderer enabled)
// until its animation reports the end through OnAnimationDone(), which hides it; requests that come
// while one shows are ignored, so a burst of events gives one bubble, not a flicker.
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

// The first five pictures of Emoji::_listEmoji.
enum class EMOJISTATUS { GOOD = 0, SICK = 1, ANGRY = 2, SCARE = 3, HAPPY = 4 };
const std::vector<std::pair<std::string, int>>& EnumNames(EMOJISTATUS);

class Emoji : public engine::Component {
public:
    std::vector<engine::Ref<engine::Sprite>> _listEmoji;  // starts with the EMOJISTATUS pictures
    std::vector<engine::Ref<engine::Sprite>> _listAngry;  // extra pictures for bad moments
    std::vector<engine::Ref<engine::Sprite>> _listHappy;  // extra pictures for good moments
    engine::Ref<engine::SpriteRenderer> _sprireRender;    // where the picture is shown
    engine::Ref<engine::Animator> _animEmoji;             // plays the bubble on the trigger "show"
    bool isNewEmoji = true;  // the extra pictures may be drawn
    bool isAnimation = false;  // a bubble is showing

    // Shows picture `index` of _listEmoji; an index outside the list shows nothing.
    void SetEmoji(int index);
    void SetEmoji(EMOJISTATUS status) { SetEmoji(static_cast<int>(status)); }
    // Mostly GOOD or HAPPY (7 in 10), otherwise one of _listHappy.
    void OnRandomHappy();
    // Mostly ANGRY, SICK or SCARE (7 in 10), otherwise one of _listAngry.
    void OnRandomAngry();
    // Any of _listEmoji, or now and then (3 in 10) one of _listAngry.
    void OnRandomEmoji();
    // Called by the bubble's animation when it has finished: the picture goes.
    void OnAnimationDone();

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Sprite* Pick(const std::vector<engine::Ref<engine::Sprite>>& list);
    void Show(engine::Sprite* picture);
};

}  // namespace Characters
