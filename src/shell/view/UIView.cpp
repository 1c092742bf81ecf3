/*
 * Gives a screen its base behaviour: starting its animations, closing, and small helpers over its
 * node. Showing and hiding fire an animator trigger and raise a flag that the OnEnd operations of
 * the header lower again, so an animation must carry those events for the flag to clear. The type
 * description exposes these operations by name.
 */
#include "shell/view/UIView.h"

#include "engine/data/TypeRegistry.h"
#include "shell/view/UIManager.h"

const std::vector<std::pair<std::string, int>>& EnumNames(UILayer) {
    static const std::vector<std::pair<std::string, int>> names{
        {"BACKGROUND", 0}, {"FOREGROUND", 1}, {"OVERLAY", 2}};
    return names;
}

void UIView::OnCreate() { animator = GetComponent<engine::Animator>(); }

void UIView::PlayShowAnimation() {
    // Without an animator the flag stays down, since no animation event would come to clear it.
    if (engine::Animator* a = animator.Get()) {
        a->SetTrigger("Show");
        isInMenuTransision = true;
    }
}

void UIView::PlayHideAnimation() {
    if (engine::Animator* a = animator.Get()) {
        a->SetTrigger("Hide");
        isInMenuTransision = true;
    }
}

void UIView::OnUnloaded() {
    // Taken out first: the callback may open another view or end this one's world.
    std::function<void()> closed = std::move(whenClosed);
    // A moved-from std::function holds an unspecified value, so it is emptied by hand to keep the
    // callback from running twice.
    whenClosed = nullptr;
    if (closed) closed();
}

void UIView::OnClose() {
    if (UIManager* manager = UIManager::Instance()) manager->PopView(layer);
}

bool UIView::IsActive() const { return GetNode()->ActiveSelf(); }
void UIView::SetActive(bool value) { GetNode()->SetActive(value); }
void UIView::Destroy() { engine::Destroy(GetNode()); }

void UIView::SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (engine::Node* n = node.Get()) n->SetActive(shown);
}

void UIView::Describe(engine::TypeBuilder& t) {
    t.Field<&UIView::isFullscreen>("isFullscreen")
        .Operation<&UIView::OnStartPlayingAnimShow>("OnStartPlayingAnimShow")
        .Operation<&UIView::OnEndPlayingAnimShow>("OnEndPlayingAnimShow")
        .Operation<&UIView::OnStartPlayingAnimHide>("OnStartPlayingAnimHide")
        .Operation<&UIView::OnEndPlayingAnimHide>("OnEndPlayingAnimHide")
        .Operation<&UIView::OnClose>("OnClose");
}

ENGINE_REGISTER_COMPONENT(UIView, "UIView")
