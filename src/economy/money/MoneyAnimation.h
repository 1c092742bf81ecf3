#pragma once
// One flying coin of a payout screen: it bursts away from where it starts to a random point nearby,
// then falls into the balance counter and is gone. Every payout screen makes its coins with Launch.
//
// Positions are in the layout of the coins' container, canvas units from its centre (a coin's UIRect
// is anchored at the container's centre). The flight runs on real time, as the screens do.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/ui/UIRect.h"

namespace engine {
class NodeTemplate;
class World;
}  // namespace engine

class MoneyAnimation : public engine::Component {
public:
    // --- scene data
    engine::Ref<engine::UIRect> tfRect;  // the coin's layout; its own node's when not set
    float randomDistance = 300;          // canvas units: how far the burst may throw the coin
    float timer = 1;                     // seconds of the whole flight; a third is the burst

    bool isFlying = false;

    // Places the coin at `from` and flies it to `pos`; ignored while it flies.
    void FlyToPos(glm::vec2 from, glm::vec2 pos);

    void OnCreate() override;

    // Where `target`'s centre lies in `container`'s layout: what coins under the container fly to.
    static glm::vec2 PointIn(const engine::UIRect& container, const engine::UIRect& target);
    // Makes `count` coins from `coinTemplate` under `container`, all flying from `from` to `to`;
    // the number made (fewer when the template has no MoneyAnimation at its root).
    static int Launch(engine::World& world, const engine::NodeTemplate& coinTemplate, engine::UIRect& container,
                      glm::vec2 from, glm::vec2 to, int count);

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Task Flight(glm::vec2 target);
};
