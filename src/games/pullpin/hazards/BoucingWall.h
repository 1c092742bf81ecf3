#pragma once
// A spring wall: a body that hits it is pushed back, away from the wall, and the wall recoils away from
// the body by a distance that grows with the body's mass (OFFSET a kilogram, at most MAX_OFFSET), then
// eases back to where it stands in SPRING_TIMER. Every hit starts the recoil again.
//
// Which side the body is on is measured from the wall along the wall's right axis, so a wall anywhere
// in the level pushes a body back the way it came.
#include <glm/glm.hpp>

#include "games/pullpin/GameItem.h"

namespace engine {
class TypeBuilder;
}

namespace PullThePinGame {

class BoucingWall : public GameItem {
public:
    static constexpr float SPRING_TIMER = 0.25f;  // seconds of the recoil
    static constexpr float OFFSET = 0.1f;         // world units of recoil per kilogram
    static constexpr float MAX_OFFSET = 0.25f;    // world units

    // --- level data
    // Newtons per kilogram of the body, for one physics step: the push changes the body's speed by
    // boucingForce x the step's length.
    float boucingForce = 0.5f;

    glm::vec3 defaultPos{0};  // where the wall stands
    glm::vec3 springPos{0};   // where the latest hit threw it
    float ticker = 0;         // seconds of recoil left

    void OnCreate() override;
    void UpdateGame(float dt) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace PullThePinGame
