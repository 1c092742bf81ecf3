#pragma once
// Food on the course: the pieces it gives the duck's basket when the duck runs into it, once.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "games/stairs/GameItem.h"

namespace engine {
class TypeBuilder;
}

namespace StairPoop {

class FoodItem : public GameItem {
public:
    // --- level data
    std::vector<engine::Ref<engine::Node>> listFoods;  // given to the basket, in order

    // --- state
    bool isActive = false;  // taken

    bool GetActive() const { return isActive; }
    // The animation event that marks it taken.
    void OnFoodAnimation() { isActive = true; }

    // Turned to a random yaw, so a row of them does not look stamped.
    void OnCreate() override;
    std::string DataFault() const override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace StairPoop
