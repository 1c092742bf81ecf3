#pragma once
// A rock that rolls down slopes and kills what it runs over fast enough (ObstacleItem). It rumbles
// while it rolls, and leaves the level when it falls into a dead zone.
#include "games/pullpin/hazards/ObstacleItem.h"

namespace engine {
class AudioPlayer;
class Collider2D;
}  // namespace engine

namespace PullThePinGame {

class RollingRock : public ObstacleItem {
public:
    static constexpr float ROLLING_SPEED = 0.5f;  // units/s from which the rock is heard rolling

    // --- level data
    engine::Ref<engine::AudioPlayer> rollingAmb;  // its rolling noise, a looping clip

    int deadZoneLayer = -1;  // index of "DeadZone"

    void BeginGame() override;
    void UpdateGame(float dt) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace PullThePinGame
