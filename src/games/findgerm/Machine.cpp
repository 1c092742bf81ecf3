/*
 * Lists the germs inside the trigger and slides the bar to the progress of the first one. The
 * enter and exit callbacks edit the list; UpdateGame then prunes it, shows or hides the display,
 * and reads the front germ, in that order.
 */
#include "games/findgerm/Machine.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collider3D.h"
#include "framework/game/Shown.h"
#include "games/findgerm/GermItem.h"

namespace FindGermGame {

using BaseGame::SetShown;

void Machine::OnCreate() { SetShown(objLoading, false); }

void Machine::OnTriggerEnter3D(engine::Collider3D& other) {
    GermItem* germ = other.GetNode()->GetComponent<GermItem>();
    if (!germ) return;
    const engine::Ref<GermItem> ref(germ);
    // A germ is listed once and keeps its place, since the bar follows the front entry.
    if (std::find(_germItems.begin(), _germItems.end(), ref) == _germItems.end()) _germItems.push_back(ref);
    SetShown(objLoading, true);
}

void Machine::OnTriggerExit3D(engine::Collider3D& other) {
    const engine::Ref<GermItem> ref(other.GetNode()->GetComponent<GermItem>());
    std::erase(_germItems, ref);
}

void Machine::UpdateGame(float) {
    // A germ destroyed while listed leaves an empty Ref, which has to go before front() is
    // dereferenced below.
    std::erase_if(_germItems, [](const engine::Ref<GermItem>& germ) { return !germ; });
    // The display goes with the list rather than with each exit, so a germ that leaves while another
    // is still under the glass does not blank the bar.
    SetShown(objLoading, !_germItems.empty());
    if (_germItems.empty()) return;
    if (engine::Node* bar = tfMoving.Get()) {
        glm::vec3 at = bar->LocalPosition();
        // Runs from startX at 0 percent to 0 at full: with startX = -2.55 and 0.4 done, x is
        // -1.53.
        at.x = startX - startX * _germItems.front()->OnGetPercent();
        bar->SetLocalPosition(at);
    }
}

void Machine::Describe(engine::TypeBuilder& t) {
    BaseGame::BaseGameItem::Describe(t);
    t.Field<&Machine::objLoading>("objLoading").Field<&Machine::tfMoving>("tfMoving").Field<&Machine::startX>("startX");
}

}  // namespace FindGermGame

ENGINE_REGISTER_COMPONENT(FindGermGame::Machine, "FindGermGame.Machine")
