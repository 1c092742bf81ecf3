#pragma once
// The view stack: one stack of views per layer, created from templates, shown and hidden with their
// animations. Every request is serialized: while one push or pop animates, further requests wait in
// a queue and start one per frame, in arrival order, once the running one has ended. The transition
// flag and the queue are shared by the three layers.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "shell/singleton/Singletons.h"
#include "shell/view/UILayer.h"
#include "shell/view/UIView.h"

namespace engine {
class NodeTemplate;
class TypeBuilder;
class Camera;
}  // namespace engine

class UIManager : public Tarvex::Utilities::SingletonPersistent<UIManager> {
public:
    using PushCallback = std::function<void(UIView*)>;  // receives the new view (nullptr: no such template)
    using PopCallback = std::function<void()>;
    using TopCallback = std::function<void(UIView*)>;   // receives the top view or nullptr

    class MenuCommand {
    public:
        virtual ~MenuCommand() = default;
        virtual void Run(UIManager& manager) = 0;
    };
    class PushMenuCommand;
    class PopMenuCommand;
    class GetTopMenuCommand;

    // --- scene data
    std::vector<engine::Ref<engine::Node>> LayerTransforms;  // parent of each layer's views, by layer
    engine::Ref<engine::Camera> uiCamera;
    // The screens' confetti: a node whose components are told to "Play" (a particle effect).
    engine::Ref<engine::Node> pConfetti;

    bool IsReady() const { return !isInTransition && queueCommands.empty(); }
    bool IsInTransition() const { return isInTransition; }
    // Ends on the first frame on which IsReady() holds (at once if it holds already).
    engine::Task WaitForReady();

    void PushView(const std::string& path, UILayer layer, PushCallback callback = nullptr);
    void PopView(UILayer layer, PopCallback callback = nullptr);
    // Pops the top of the view's layer, which need not be the view itself.
    void PopView(const UIView* view, PopCallback callback = nullptr);
    void GetTopView(UILayer layer, TopCallback callback);

    // The first view of the layer's stack, from the bottom, that is a T; nullptr when none.
    template <class T>
    T* GetActiveView(UILayer layer) const {
        for (const auto& v : viewStacks[Index(layer)])
            if (auto* t = dynamic_cast<T*>(v.Get())) return t;
        return nullptr;
    }
    bool IsLayerEmpty(UILayer layer) const;
    size_t ViewCount(UILayer layer) const { return viewStacks[Index(layer)].size(); }
    UIView* ViewAt(UILayer layer, size_t index) const { return viewStacks[Index(layer)][index].Get(); }
    // The template at path, loaded on first use and kept for the run; nullptr when there is none.
    const engine::NodeTemplate* GetTemplate(const std::string& path);
    void TriggerConfetti();

    void OnUpdate() override;
    static void Describe(engine::TypeBuilder& t);

private:
    static size_t Index(UILayer layer) { return static_cast<size_t>(layer); }
    void StartPush(const std::string& path, UILayer layer, PushCallback callback);
    void StartPop(UILayer layer, PopCallback callback);
    void ReportTop(UILayer layer, const TopCallback& callback);
    engine::Task Push(std::string path, UILayer layer, PushCallback callback);
    engine::Task Pop(engine::Ref<UIView> view, UILayer layer, PopCallback callback);
    engine::Task WaitWhileAnimating(engine::Ref<UIView> view);
    static void SetCoveredViewsActive(std::vector<engine::Ref<UIView>>& stack, bool active);

    std::array<std::vector<engine::Ref<UIView>>, static_cast<size_t>(UILayer::COUNT)> viewStacks;
    std::deque<std::unique_ptr<MenuCommand>> queueCommands;
    bool isInTransition = false;
};
