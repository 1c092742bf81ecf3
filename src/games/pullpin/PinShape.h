#pragma once
// The skin holder of a pin: which pin look the shop selected and the arrow's colour. It only carries
// data; a pin looks as its level scene draws it.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ShopInfo;

namespace engine {
class TypeBuilder;
}

class PinShape : public engine::Component {
public:
    engine::Ref<ShopInfo> _shop;
    engine::Ref<engine::Node> container;  // parent of the pin looks
    std::string currentPinName;           // empty: the look the scene built
    engine::Ref<engine::Node> currentPin;
    glm::vec4 arrowColor{0, 1, 0, 1};     // RGBA 0..1

    static void Describe(engine::TypeBuilder& t);
};
