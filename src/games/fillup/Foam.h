#pragma once
// One foam piece (a little poop) of a pool: shown in its kind's colour, red once it has cost a life.
// It goes back to its pool when it falls into the dead zone, and counts as a miss when it lands on
// the belt while it is under the box parent (outside every box).
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "games/fillup/GameItem.h"

namespace engine {
class Collider3D;
class Rigidbody3D;
class SpriteRenderer;
class TypeBuilder;
struct Collision3D;
}  // namespace engine

namespace FillUpGame {

class Foam : public GameItem {
public:
    // --- template data
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // its look; the colour is its tint
    glm::vec4 failedColor{1, 0, 0, 1};
    engine::Ref<engine::Rigidbody3D> body;

    // --- state
    int _id = -1;           // the pool (kind) it was taken from
    bool isFailed = false;  // it has cost a life
    glm::vec4 foamColor{1};  // the tint it was made with

    int ID() const { return _id; }
    void SetID(int id) { _id = id; }
    // Stops the piece, then pushes it with `force` (newtons) for the next physics step.
    void AddForce(const glm::vec3& force);

    void OnCreate() override;
    void OnEnable() override;
    void OnTriggerEnter3D(engine::Collider3D& other) override;
    void OnCollisionEnter3D(const engine::Collision3D& collision) override;

    static void Describe(engine::TypeBuilder& t);

private:
    void SetTint(const glm::vec4& color);
};

}  // namespace FillUpGame
