/*
 * Passes calls from a level scene to the parts the scene has wired up: the content node, the
 * result icon, the target counter and the hint label. Each reference is resolved at the moment of
 * use, so a scene may leave a part out and the calls for it then do nothing. The one lasting link
 * is the finish callback set at creation, which ends what ShowResult starts.
 */
#include "shell/host/GeneralHUD.h"

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"

void GeneralHUD::OnCreate() {
    UIView::OnCreate();
    // The callback keeps the reference, not the raw pointer, and resolves it again when the icon
    // finishes, because the icon may be gone by then.
    if (ResultIcon* icon = resultIcon.Get()) {
        icon->OnFinishPlaying = [icon = resultIcon] {
            if (ResultIcon* shown = icon.Get()) shown->SetActive(false);
        };
    }
}

void GeneralHUD::SetVisibility(bool visibility) {
    if (engine::Node* content = Content.Get(); content && content->ActiveSelf() != visibility)
        content->SetActive(visibility);
}

void GeneralHUD::ShowResult(bool isWin) {
    // The node goes active before the animation is triggered, since the previous showing ended by
    // switching it off.
    if (ResultIcon* icon = resultIcon.Get()) {
        icon->SetActive(true);
        icon->PlayAnimation(isWin);
    }
}

void GeneralHUD::NextTarget() {
    if (Characters::TargetUpdater* counter = target.Get()) counter->NextTarget();
}

void GeneralHUD::SetTarget(int value) {
    if (Characters::TargetUpdater* counter = target.Get()) counter->SetTarget(value);
}

void GeneralHUD::Reset() {
    if (Characters::TargetUpdater* counter = target.Get()) counter->Reset();
}

void GeneralHUD::SetText(const std::string& text) {
    if (engine::TextLabel* hint = hintText.Get()) {
        hint->SetText(text);
        hint->GetNode()->SetActive(true);
    }
}

void GeneralHUD::HideText() {
    if (engine::TextLabel* hint = hintText.Get()) hint->GetNode()->SetActive(false);
}

void GeneralHUD::Describe(engine::TypeBuilder& t) {
    UIView::Describe(t);
    t.Field<&GeneralHUD::Content>("Content")
        .Field<&GeneralHUD::resultIcon>("resultIcon")
        .Field<&GeneralHUD::target>("target")
        .Field<&GeneralHUD::hintText>("hintText")
        .Operation<&GeneralHUD::SetVisibility>("SetVisibility")
        .Operation<&GeneralHUD::ShowResult>("ShowResult")
        .Operation<&GeneralHUD::NextTarget>("NextTarget")
        .Operation<&GeneralHUD::SetTarget>("SetTarget")
        .Operation<&GeneralHUD::Reset>("Reset")
        .Operation<&GeneralHUD::SetText>("SetText")
        .Operation<&GeneralHUD::HideText>("HideText");
}

ENGINE_REGISTER_COMPONENT(GeneralHUD, "GeneralHUD")
