/*
 * Shows and removes views on one stack per layer, with a transition running as a coroutine over
 * several frames. A request starts at once when IsReady() holds and is otherwise queued as a
 * command, which OnUpdate runs in order between transitions. StartPush and StartPop set
 * isInTransition, and Push and Pop clear it on each way out, just before the callback; a path that
 * left it set would stall the queue for good.
 */
#include "shell/view/UIManager.h"

#include "engine/camera/Camera.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/NodeTemplate.h"

class UIManager::PushMenuCommand : public UIManager::MenuCommand {
public:
    PushMenuCommand(std::string path, UILayer layer, PushCallback callback)
        : path(std::move(path)), layer(layer), callback(std::move(callback)) {}
    // Moves the callback out, so a command can run only once.
    void Run(UIManager& manager) override { manager.StartPush(path, layer, std::move(callback)); }
    std::string path;
    UILayer layer;
    PushCallback callback;
};

class UIManager::PopMenuCommand : public UIManager::MenuCommand {
public:
    PopMenuCommand(UILayer layer, PopCallback callback) : layer(layer), callback(std::move(callback)) {}
    void Run(UIManager& manager) override { manager.StartPop(layer, std::move(callback)); }
    UILayer layer;
    PopCallback callback;
};

class UIManager::GetTopMenuCommand : public UIManager::MenuCommand {
public:
    GetTopMenuCommand(UILayer layer, TopCallback callback) : layer(layer), callback(std::move(callback)) {}
    void Run(UIManager& manager) override { manager.ReportTop(layer, callback); }
    UILayer layer;
    TopCallback callback;
};

engine::Task UIManager::WaitForReady() {
    co_await engine::Until([this] { return IsReady(); });
}

void UIManager::OnUpdate() {
    if (isInTransition || queueCommands.empty()) return;
    // Taken off the queue before it runs, because a callback called from Run may itself queue
    // another request.
    std::unique_ptr<MenuCommand> command = std::move(queueCommands.front());
    queueCommands.pop_front();
    command->Run(*this);
}

void UIManager::PushView(const std::string& path, UILayer layer, PushCallback callback) {
    if (IsReady()) StartPush(path, layer, std::move(callback));
    else queueCommands.push_back(std::make_unique<PushMenuCommand>(path, layer, std::move(callback)));
}

void UIManager::PopView(UILayer layer, PopCallback callback) {
    if (IsReady()) StartPop(layer, std::move(callback));
    else queueCommands.push_back(std::make_unique<PopMenuCommand>(layer, std::move(callback)));
}

void UIManager::PopView(const UIView* view, PopCallback callback) {
    // Only the layer is taken from `view`: what goes is the top of that layer's stack. With a null
    // view the callback is not called either.
    if (view) PopView(view->layer, std::move(callback));
}

void UIManager::GetTopView(UILayer layer, TopCallback callback) {
    if (IsReady()) ReportTop(layer, callback);
    else queueCommands.push_back(std::make_unique<GetTopMenuCommand>(layer, std::move(callback)));
}

void UIManager::ReportTop(UILayer layer, const TopCallback& callback) {
    if (!callback) return;
    const auto& stack = viewStacks[Index(layer)];
    // The callback gets null for an empty stack, and also when the top view has been destroyed, as
    // dead handles are not dropped here.
    callback(stack.empty() ? nullptr : stack.back().Get());
}

bool UIManager::IsLayerEmpty(UILayer layer) const { return viewStacks[Index(layer)].empty(); }

const engine::NodeTemplate* UIManager::GetTemplate(const std::string& path) {
    auto* assets = GetWorld()->GetSystem<engine::AssetStore>();
    if (!assets) return nullptr;
    std::string error;
    const engine::NodeTemplate* found = assets->Load<engine::NodeTemplate>(path, &error);
    if (!found) engine::LogError("UIManager: view template \"" + path + "\": " + error);
    return found;
}

void UIManager::TriggerConfetti() {
    engine::Node* confetti = pConfetti.Get();
    if (!confetti) return;
    for (size_t i = 0; i < confetti->ComponentCount(); ++i) {
        engine::Component* c = confetti->ComponentAt(i);
        const engine::TypeInfo* type = engine::TypeRegistry::Get().TypeOf(*c);
        // Play is looked up by name, so this code needs no knowledge of the effect's component
        // types; those without a registered type or such an operation are passed over.
        if (const engine::OperationInfo* play = type ? type->FindOperation("Play") : nullptr) play->invoke(c, {});
    }
}

// The stacks hold weak handles: a view destroyed behind the manager's back is dropped, never touched.
namespace {
void DropDead(std::vector<engine::Ref<UIView>>& stack) {
    std::erase_if(stack, [](const engine::Ref<UIView>& v) { return !v; });
}
}  // namespace

// A full-screen view covers the views below it down to and including the first full-screen one.
void UIManager::SetCoveredViewsActive(std::vector<engine::Ref<UIView>>& stack, bool active) {
    // The stack must not contain the covering view itself. With A (full-screen), B, C
    // (full-screen), D from the bottom up, D and C are switched and the walk stops; B and A were
    // already hidden when C was pushed.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        UIView* below = it->Get();
        if (!below) continue;
        below->SetActive(active);
        if (below->isFullscreen) break;
    }
}

void UIManager::StartPush(const std::string& path, UILayer layer, PushCallback callback) {
    // Set before the task starts, so OnUpdate runs no queued command during the transition.
    isInTransition = true;
    StartTask(Push(path, layer, std::move(callback)));
}

void UIManager::StartPop(UILayer layer, PopCallback callback) {
    auto& stack = viewStacks[Index(layer)];
    DropDead(stack);
    if (stack.empty()) return;  // nothing to pop: the request does nothing, its callback is never called
    isInTransition = true;
    engine::Ref<UIView> top = stack.back();
    // The view leaves the stack before its hide animation, so Pop finds the next view on top.
    stack.pop_back();
    StartTask(Pop(top, layer, std::move(callback)));
}

engine::Task UIManager::WaitWhileAnimating(engine::Ref<UIView> view) {
    while (view && view->IsInAnimation()) co_await engine::NextFrame();
}

// The path and callback are taken by value because the coroutine may outlive the queued command
// that StartPush's reference points into.
engine::Task UIManager::Push(std::string path, UILayer layer, PushCallback callback) {
    auto& stack = viewStacks[Index(layer)];
    // A layer beyond the end of LayerTransforms gets no parent, which is reported below like an
    // unset one.
    engine::Node* parent = Index(layer) < LayerTransforms.size() ? LayerTransforms[Index(layer)].Get() : nullptr;
    const engine::NodeTemplate* tpl = GetTemplate(path);
    UIView* created = nullptr;
    if (tpl && parent) {
        std::string error;
        if (engine::Node* node = engine::Instantiate(*GetWorld(), *tpl, parent, &error)) {
            created = node->GetComponent<UIView>();
            if (!created) {
                engine::LogError("UIManager: view template \"" + path + "\" has no UIView at its root");
                engine::Destroy(node);
            }
        } else {
            engine::LogError("UIManager: view template \"" + path + "\": " + error);
        }
    } else if (!parent) {
        engine::LogError("UIManager: no parent node for the layer of \"" + path + "\"");
    }
    if (!created) {
        // Reported, not hidden: the caller learns that no view came.
        isInTransition = false;
        if (callback) callback(nullptr);
        co_return;
    }
    // Held weakly from here on: the view's own hooks or other code may destroy it during the
    // animation, so it is tested again before use.
    engine::Ref<UIView> view(created);
    created->SetLayer(layer);
    created->OnLoaded();
    if (view) view->PlayShowAnimation();
    co_await WaitWhileAnimating(view);

    // Views may have died during the wait, and stack.back() is dereferenced below.
    DropDead(stack);
    if (view) {
        view->OnActivated();
        if (!stack.empty()) stack.back()->OnDeactivated();
        // Done before the new view is pushed, or it would hide itself.
        if (view && view->isFullscreen) SetCoveredViewsActive(stack, false);
        stack.push_back(view);
    }
    isInTransition = false;
    // Null when the view was destroyed before its show animation ended; it was then never put on
    // the stack.
    if (callback) callback(view.Get());
}

engine::Task UIManager::Pop(engine::Ref<UIView> view, UILayer layer, PopCallback callback) {
    auto& stack = viewStacks[Index(layer)];
    DropDead(stack);
    if (!stack.empty()) stack.back()->OnActivated();
    if (view) view->OnDeactivated();
    // The covered views come back before the hide animation starts, so they are active while it
    // plays.
    if (view && view->isFullscreen) SetCoveredViewsActive(stack, true);
    if (view) view->PlayHideAnimation();
    co_await WaitWhileAnimating(view);
    // A view destroyed during the animation gets no OnUnloaded, but the transition still ends and
    // the callback still runs.
    if (view) {
        view->OnUnloaded();
        view->Destroy();
    }
    isInTransition = false;
    if (callback) callback();
}

void UIManager::Describe(engine::TypeBuilder& t) {
    t.Field<&UIManager::LayerTransforms>("LayerTransforms")
        .Field<&UIManager::uiCamera>("uiCamera")
        .Field<&UIManager::pConfetti>("pConfetti")
        .Operation<&UIManager::TriggerConfetti>("TriggerConfetti");
}

ENGINE_REGISTER_COMPONENT(UIManager, "UIManager")
