/*
 * Shows its state purely by switching nodes on and off; a node the template does not set is
 * skipped.
 */
#include "games/ringboy/HUD.h"

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"

namespace RingBoyGame {

void HUD::SetVisibility(bool visibility) {
    if (engine::Node* content = Content.Get(); content && content->ActiveSelf() != visibility)
        content->SetActive(visibility);
}

// Both icons are switched together, so one replaces the other. Content is not consulted, so this
// works on a hidden HUD too.
void HUD::ShowRing(bool taken) {
    if (engine::Node* before = deactiveGroup.Get()) before->SetActive(!taken);
    if (engine::Node* after = activeGroup.Get()) after->SetActive(taken);
}

void HUD::ActiveRing() { ShowRing(true); }

void HUD::DeactiveRing() { ShowRing(false); }

void HUD::Describe(engine::TypeBuilder& t) {
    UIView::Describe(t);
    t.Field<&HUD::Content>("Content").Field<&HUD::deactiveGroup>("deactiveGroup").Field<&HUD::activeGroup>("activeGroup");
}

}  // namespace RingBoyGame

ENGINE_REGISTER_COMPONENT(RingBoyGame::HUD, "RingBoyGame.HUD")
