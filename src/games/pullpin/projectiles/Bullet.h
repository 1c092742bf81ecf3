#pragma once
// Something a villain throws (a booger, a football, a poison bottle, a sandwich): a pooled item that
// flies in a straight line, `direction` units a second, until it touches the ground, a pin body or a
// character, and then does its own damage (Explode). It passes through its thrower and through tied
// characters, and nothing else steers it: no gravity, no drag.
//
// The level (Game::Throw...) takes it from the kind's pool, aims it, registers it and installs
// deactiveObj, which hands it back to the pool once it is spent. Its trigger collider rides on a
// kinematic body on this node, on a layer that meets "Ground", "PinBody" and "Character".
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "games/pullpin/GameItem.h"

namespace engine {
class Collider2D;
class TypeBuilder;
}  // namespace engine

namespace PullThePinGame {

class Character;

class Bullet : public GameItem {
public:
    // --- level data
    engine::Ref<engine::Node> display;  // the model
    float speed = 1;                    // multiplies the launch direction

    std::function<void(engine::Node*)> deactiveObj;  // back to the pool; set by the level at launch
    engine::Ref<engine::Node> owner;                 // the thrower
    glm::vec3 direction{0};                          // world units per second
    int groundLayer = -1, pinLayer = -1, characterLayer = -1;
    bool isExplode = true;  // not flying: before launch and after impact

    void OnCreate() override;
    void UpdateGame(float dt) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void SetDirection(glm::vec3 value) { direction = value * speed; }
    void SetOwner(engine::Node* value) { owner = value; }
    void StartFlying() { isExplode = false; }
    bool IsFlying() const { return !isExplode; }
    // The impact with what was hit; the base only stops the flight.
    virtual void Explode(engine::Node* go);

    static void Describe(engine::TypeBuilder& t);

protected:
    void ReturnToPool();
    // Turns the character into a duck or fat man through the level's spawn, once: a second burst in the
    // same step, or a second collider of the same character, finds it already gone. A girl or hero
    // transformed loses the level when the transformation has dissolved. Whether it turned now.
    bool Transform(Character& victim, void (Game::*spawn)(glm::vec3, glm::quat, bool));

private:
    bool IsThrower(const engine::Collider2D& other) const;
};

}  // namespace PullThePinGame
