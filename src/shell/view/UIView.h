#pragma once
// A screen: the component at the root of a view template. UIManager creates it when the screen opens
// and destroys it when it closes, and plays its show and hide animations. The ends of those
// animations (animation events calling OnEndPlayingAnimShow / OnEndPlayingAnimHide) end the
// transition; a view without an animator shows and hides at once.
//
// Screens override the virtual operations; an override calls the base version first.
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "shell/view/UILayer.h"

namespace engine {
class TypeBuilder;
}

class UIView : public engine::Component {
public:
    bool isFullscreen = true;          // covers what lies below it on its layer
    bool isInMenuTransision = false;   // its show or hide animation runs
    engine::Ref<engine::Animator> animator;  // on the view's own node; may be missing
    UILayer layer = UILayer::BACKGROUND;     // set by the manager when pushed
    // Code only: runs once when the view has closed, after its hide animation. Whoever opens a
    // view that pauses something sets it to resume what it paused.
    std::function<void()> whenClosed;

    void OnCreate() override;
    virtual bool IsInAnimation() const { return isInMenuTransision; }
    virtual void PlayShowAnimation();
    virtual void OnStartPlayingAnimShow() {}
    virtual void OnEndPlayingAnimShow() { isInMenuTransision = false; }
    virtual void PlayHideAnimation();
    virtual void OnStartPlayingAnimHide() {}
    virtual void OnEndPlayingAnimHide() { isInMenuTransision = false; }
    virtual void OnLoaded() {}
    // Runs whenClosed; an override calls it last.
    virtual void OnUnloaded();
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    // Pops the top view of this view's layer (the close buttons of the views call it).
    virtual void OnClose();

    bool IsActive() const;
    void SetActive(bool value);
    void SetLayer(UILayer value) { layer = value; }
    UILayer GetLayer() const { return layer; }
    void Destroy();

    static void Describe(engine::TypeBuilder& t);

protected:
    // Shows or hides a node the view's data names; nothing when the data leaves it unset.
    static void SetShown(const engine::Ref<engine::Node>& node, bool shown);
};
