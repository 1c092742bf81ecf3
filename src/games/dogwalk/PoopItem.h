#pragma once
// A poop the dog left: it thuds on every touch, and the first touch of anything but another poop
// settles it (its score was counted when it dropped).
#include "games/dogwalk/GameItem.h"

namespace engine {
class TypeBuilder;
struct Collision3D;
}  // namespace engine

namespace AwkwardGame {

class PoopItem : public GameItem {
public:
    bool isScore = false;

    bool GetIsScore() const { return isScore; }

    void OnCollisionEnter3D(const engine::Collision3D& collision) override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace AwkwardGame
