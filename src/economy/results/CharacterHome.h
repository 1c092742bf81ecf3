#pragma once
// The player's character and its surroundings, shown behind the results screen (and the shop) and
// hidden while a level is played. One per scene, found with Find.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class TypeBuilder;
class World;
}  // namespace engine

class CharacterHome : public engine::Component {
public:
    engine::Ref<engine::Node> objDisplay;
    engine::Ref<engine::Node> objNormal;
    std::vector<engine::Ref<engine::Node>> objEnviroiment;

    void OnShow();
    void OnHide() {}
    void OnHideChar();
    // The character is on screen (its display is active).
    bool IsShown() const;

    // The first one in the world's loaded scenes; null when there is none.
    static CharacterHome* Find(const engine::World* world);
    static void Describe(engine::TypeBuilder& t);
};
