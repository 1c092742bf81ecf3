#pragma once
// The small machine whose bar shows how far the germ under the glass is toward bursting. Its trigger
// rides with the glass and lists the germs inside; the bar follows the first of them still there and
// is hidden while there is none.
#include <vector>

#include "engine/core/Object.h"
#include "games/findgerm/Game.h"

namespace engine {
class Collider3D;
}

namespace FindGermGame {

class GermItem;

class Machine : public GameItem {
public:
    engine::Ref<engine::Node> objLoading;  // the progress display
    engine::Ref<engine::Node> tfMoving;    // the bar, slid from startX (empty) to 0 (full)
    float startX = -2.55f;

    std::vector<engine::Ref<GermItem>> _germItems;  // inside the trigger, in order of arrival

    void OnCreate() override;
    void OnTriggerEnter3D(engine::Collider3D& other) override;
    void OnTriggerExit3D(engine::Collider3D& other) override;
    void UpdateGame(float dt) override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace FindGermGame
