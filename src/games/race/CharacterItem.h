#pragma once
// The collider of a runner (a trigger box on its raised part, with the runner's kinematic body): what
// it enters is told by the other node's name, lower-cased, each word tested apart and in this order:
// "obstacle" slows the runner, "win" is the finish, "money" a pickup that pays and is taken.
#include <string>

#include "engine/core/Object.h"
#include "games/race/GameItem.h"

namespace engine {
class Collider3D;
class TypeBuilder;
}  // namespace engine

namespace RaceGame {

class AutoRoadItem;

class CharacterItem : public GameItem {
public:
    engine::Ref<AutoRoadItem> _autoRoad;  // the runner this collider belongs to

    std::string DataFault() const override;
    void OnTriggerEnter3D(engine::Collider3D& other) override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace RaceGame
