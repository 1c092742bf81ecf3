#pragma once
// A person walking a route below the flyer: every poop on it takes a hit point and scores; the hit
// that takes the last one sends it running, poop on the head, to the nearest exit, where it vanishes.
// Hits after that are ignored.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "games/birdpoop/GameItem.h"

namespace engine {
class LineRenderer;
class TypeBuilder;
}  // namespace engine

namespace Characters {
class Character;
class Emoji;
}  // namespace Characters

namespace Helpers {
class MovingItemWithPath;
}

namespace BirdPoopGame {

class BirdCharacter : public GameItem {
public:
    static constexpr float PUFF = 0.2f;          // the scale a hit adds, for a moment
    static constexpr float PUFF_SECONDS = 0.1f;  // each way
    static constexpr float RUN_FACTOR = 3;       // running off, times the walking speed

    // --- level data
    int HP = 3;
    engine::Ref<Characters::Character> _char;     // may be absent
    engine::Ref<Characters::Emoji> _emoji;        // may be absent
    engine::Ref<Helpers::MovingItemWithPath> _movingItem;
    engine::Ref<engine::LineRenderer> _line;      // may be absent: the route drawn
    engine::Ref<engine::Node> poopHead;           // may be absent

    // --- state
    glm::vec3 currentScale{1};
    bool isDie = false;

    // A poop hit it.
    void OnScore();

    void OnCreate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    void RunOff();
};

}  // namespace BirdPoopGame
