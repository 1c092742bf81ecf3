#pragma once
// A prop that is poop or booger depending on the application's content switch (hasPoop), for
// markets where the poop art is not wanted.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TypeBuilder;
}

namespace Characters {

class PoopCheck : public engine::Component {
public:
    engine::Ref<engine::Node> objPoop;      // shown at rest with hasPoop
    engine::Ref<engine::Node> objBooger;    // shown instead without hasPoop
    engine::Ref<engine::Node> objPoopAnim;  // the splat shown by OnActive

    // The poop hits something: only with hasPoop, the resting poop gives way to the splat, turned
    // by a random whole angle about its vertical axis, with one of the three miss sounds.
    void OnActive();

    void OnCreate() override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace Characters
