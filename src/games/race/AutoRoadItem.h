#pragma once
// One runner of the race: it runs along its own z at a fixed speed from the moment the game runs, its
// tfMoveY part eased toward a target height the player's drags set (computer runners, isBOT, keep
// theirs). An obstacle slows it to a fifth for a little over a second; the finish ends the race, won
// when it is the player's runner, lost when it is a computer's.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "games/race/GameItem.h"

namespace Characters {
class Emoji;
}

namespace engine {
class TypeBuilder;
}

namespace RaceGame {

class AutoRoadItem : public GameItem {
public:
    static constexpr float MOVEXDISTANCE = 4;  // highest target height
    static constexpr float speedUp = 5;        // height change per unit of drag
    static constexpr float runningSpeed = 5;   // units a second
    static constexpr float timeDown = 1;       // seconds of a slowdown
    static constexpr float SLOW_FACTOR = 5;    // slowed, the runner runs at a fifth of its speed
    static constexpr float EASE_RATE = 5;      // share of the way to the target height per second

    // --- level data
    bool isBOT = false;
    engine::Ref<engine::Node> tfMoveY;
    engine::Ref<Characters::Emoji> _emoji;  // may be absent

    // --- state
    glm::vec3 nextPos{0};  // target local position of tfMoveY; only y changes
    bool isSpeedDown = false;
    float currentDownTime = 0;

    void OnMoveY(float dy);
    // Slowed by an obstacle; one during a slowdown does not lengthen it.
    void OnSpeedDown();
    // Through the finish: the first runner decides the level.
    void OnWin();

    std::string DataFault() const override;
    void UpdateGame(float dt) override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace RaceGame
