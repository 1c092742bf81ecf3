#pragma once
// Places one villain, picked at random from badBoyPref, under its node when it is created, walking at
// the spawner's speed, and has the level register it when the level begins (once: a villain the level
// already registered is left alone). With no templates it places nothing.
//
// The spawner belongs under the level's characters parent, so that its villain counts among the
// level's characters.
#include <vector>

#include "engine/core/Object.h"
#include "games/pullpin/GameItem.h"

namespace engine {
class NodeTemplate;
class TypeBuilder;
}  // namespace engine

namespace PullThePinGame {

class Character;

class BadBoySpawner : public GameItem {
public:
    // --- level data
    std::vector<engine::Ref<engine::NodeTemplate>> badBoyPref;
    float speed = 1;  // units/s the villain walks at

    engine::Ref<Character> badBoy;  // the one placed

    void OnCreate() override;
    void BeginGame() override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace PullThePinGame
