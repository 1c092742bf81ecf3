#include "games/stairs/FoodItem.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"

namespace StairPoop {

void FoodItem::OnCreate() {
    GameItem::OnCreate();
    const float yaw = static_cast<float>(Rand().RangeInt(0, 359));
    GetNode()->SetLocalRotation(glm::quat(glm::radians(glm::vec3(0, yaw, 0))));
}

std::string FoodItem::DataFault() const {
    // The pieces are what the pickup gives; without them it would be a pickup of nothing.
    if (listFoods.empty()) return "listFoods names no food";
    for (size_t i = 0; i < listFoods.size(); ++i)
        if (!listFoods[i]) return "listFoods[" + std::to_string(i) + "] is not set";
    return {};
}

void FoodItem::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&FoodItem::listFoods>("listFoods").Operation<&FoodItem::OnFoodAnimation>("OnFoodAnimation");
}

}  // namespace StairPoop

ENGINE_REGISTER_COMPONENT(StairPoop::FoodItem, "StairPoop.FoodItem")
