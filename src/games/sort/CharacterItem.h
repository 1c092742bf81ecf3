#pragma once
// One person in the queue, with the sign of the toilet they need over their head.
#include "engine/core/Object.h"
#include "games/sort/Game.h"

namespace SortGame {

class SmallEmoji;

class CharacterItem : public GameItem {
public:
    engine::Ref<engine::Animator> _anim;  // its idle, played at a speed of its own
    TOILETTYPE _type = TOILETTYPE::BOY;   // the toilet this person needs
    engine::Ref<SmallEmoji> _emoji;
    bool isReady = false;                 // stepped up and showing the sign

    // Steps up: shows the sign, a light haptic, a "gotta pee".
    void OnReady();
    void OnWrong();
    void OnCorrect();
    // Walks off: the sign goes.
    void OnDone();

    // Idles drift apart: each person plays at a random speed in [0.8, 1].
    void OnCreate() override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace SortGame
