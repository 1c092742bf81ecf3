#pragma once
// Puts its node on a road of the level: at a distance along it, moved sideways (x) and up (y) in the
// road's own frame and turned with the road, once, when created. Pickups, obstacles and ramps are laid
// out by where they are on their road, which is also how the level's bot reads them.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class BezierPath;
class TypeBuilder;
}  // namespace engine

namespace RollGame {

class RoadSpot : public engine::Component {
public:
    engine::Ref<engine::BezierPath> road;
    float distance = 0;        // along the road, from its start
    glm::vec2 offset{0, 0};    // sideways and up, in the road's frame

    std::string DataFault() const override;
    void OnCreate() override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace RollGame
