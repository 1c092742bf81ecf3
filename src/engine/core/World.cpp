#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

World::World(uint64_t seed) : random(seed) { persistent = CreateScene("Persistent"); }

World::~World() {
    tearingDown = true;
    // Scenes go newest first, the persistent scene last, each with its hooks.
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        Scene* s = *it;
        s->unloading = true;
        for (auto& root : s->roots) {
            MarkDestroying(root.get());
            DisablePass(root.get());
        }
    }
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
        for (auto& root : (*it)->roots) DestroyHooks(root.get());
    for (auto& t : tasks)
        if (!t->Done()) {
            t->stopped = true;
            if (t->root) t->root.destroy();
        }
    tasks.clear();
    loaded.clear();
    scenes.clear();
    systems.clear();
    // Newest first: a service may lean on one provided before it.
    while (!services.empty()) services.pop_back();
}

World::ServiceSlot& World::SlotFor(const void* key) {
    for (ServiceSlot& slot : services)
        if (slot.key == key) return slot;
    return services.emplace_back(ServiceSlot{key, nullptr, {}});
}

// ---------------------------------------------------------------- frame loop

void World::Tick(float realDeltaSeconds) {
    const float realDt = std::clamp(realDeltaSeconds, 0.0f, time.maximumDeltaTime);
    ++time.frameCount;
    time.unscaledDeltaTime = realDt;
    time.deltaTime = realDt * time.timeScale;
    time.unscaledTime += realDt;
    time.time += time.deltaTime;

    // By index, here and below: a system's hook may add a system (the first tween of a world adds the
    // tween system), which grows the list under the walk.
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->OnFrameBegin(*this);

    DrainStarts();
    fixedAccumulator += time.deltaTime;
    const float step = time.fixedDeltaTime;
    if (step > 0) {
        // Never more steps than the longest allowed frame holds, so a slow frame cannot snowball.
        int budget = static_cast<int>(std::ceil(time.maximumDeltaTime * std::max(time.timeScale, 1.0f) / step)) + 1;
        while (fixedAccumulator + 1e-9 >= step && budget-- > 0) {
            fixedAccumulator -= step;
            time.inFixedStep = true;
            ForEachActive([](Component& c) { c.OnFixedUpdate(); });
            for (size_t i = 0; i < systems.size(); ++i) systems[i]->OnPhysicsStep(*this, step);
            time.inFixedStep = false;
        }
        if (budget <= 0) fixedAccumulator = 0;
    }

    DrainStarts();
    ForEachActive([](Component& c) { c.OnUpdate(); });
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->OnUpdate(*this);
    ResumeTasks(false);
    ForEachActive([](Component& c) { c.OnLateUpdate(); });
    ResumeTasks(true);
    ProcessDestruction();

    for (size_t i = 0; i < systems.size(); ++i) systems[i]->OnFrameEnd(*this);
}

void World::DrainStarts() {
    // A first-frame hook may enable further components; they start in this same pass.
    for (size_t i = 0; i < pendingStart.size(); ++i) {
        Component* c = pendingStart[i].Get();
        if (c && c->activeAndEnabled && !c->started) {
            c->started = true;
            c->OnStart();
        }
    }
    pendingStart.clear();
}

void World::CompactActive() {
    if (activeHoles == 0) return;
    size_t w = 0;
    for (size_t i = 0; i < active.size(); ++i) {
        if (Component* c = active[i]) {
            c->updateIndex = static_cast<int>(w);
            active[w++] = c;
        }
    }
    active.resize(w);
    activeHoles = 0;
}

// ---------------------------------------------------------------- activation

bool World::ShouldBeActive(const Component* c) const {
    const Node* n = c->node;
    return c->created && c->enabled && !c->destroying && n && !n->destroying && n->IsLive() && n->ActiveInHierarchy();
}

void World::SetComponentActive(Component* c, bool value) {
    if (c->activeAndEnabled == value) return;
    c->activeAndEnabled = value;
    if (value) {
        c->updateIndex = static_cast<int>(active.size());
        active.push_back(c);
        if (!c->started) pendingStart.emplace_back(c);
        c->OnEnable();
    } else {
        if (c->updateIndex >= 0) {
            active[c->updateIndex] = nullptr;
            ++activeHoles;
            c->updateIndex = -1;
        }
        c->StopAllTasks();
        c->OnDisable();
    }
}

// Hooks may change the tree under a pass: move their own node (a persistent singleton), add nodes,
// enable components or activate subtrees. Such changes are queued while a pass runs and taken in the
// same batch, and every walk goes over a snapshot of the children, so no sibling is skipped or
// visited twice and no component is enabled before the creation hooks of its round have returned.
void World::QueueActivation(Node* node, Component* component) {
    activationQueue.push_back({Ref<Node>(node), Ref<Component>(component)});
    if (!activating) RunQueuedActivations();
}

void World::RunQueuedActivations() {
    activating = true;
    size_t begin = 0;
    while (begin < activationQueue.size()) {
        // Subtrees queued by a creation hook are created in this same round, before any enabling.
        for (size_t i = begin; i < activationQueue.size(); ++i) {
            const PendingActivation entry = activationQueue[i];
            if (Component* c = entry.component.Get()) CreateComponent(c);
            else if (Node* n = entry.node.Get(); n && n->IsLive() && n->ActiveInHierarchy()) CreatePass(n);
        }
        const size_t end = activationQueue.size();
        for (size_t i = begin; i < end; ++i) {
            const PendingActivation entry = activationQueue[i];
            if (Component* c = entry.component.Get()) SetComponentActive(c, ShouldBeActive(c));
            else if (Node* n = entry.node.Get()) EnablePass(n);
        }
        begin = end;
    }
    activationQueue.clear();
    activating = false;
}

void World::CreateComponent(Component* c) {
    const Node* n = c->node;
    if (c->created || c->destroying || n->destroying || !n->IsLive() || !n->ActiveInHierarchy()) return;
    c->created = true;
    c->OnCreate();
}

template <class F>
void World::ForEachChildSnapshot(Node* node, F&& visit) {
    const size_t mark = walkStack.size();
    for (const auto& child : node->children) walkStack.emplace_back(child.get());
    const size_t end = walkStack.size();
    for (size_t i = mark; i < end; ++i) {
        Node* child = walkStack[i].Get();
        if (child && child->parent == node) visit(child);  // one that moved away is walked where it went
    }
    walkStack.resize(mark);
}

void World::CreatePass(Node* node) {
    // Index walk: components a creation hook adds to its own node are created in this walk too.
    for (size_t i = 0; i < node->components.size(); ++i) {
        if (!node->activeSelf || node->destroying || !node->IsLive()) return;
        CreateComponent(node->components[i].get());
    }
    if (!node->activeSelf || node->destroying || !node->IsLive()) return;
    ForEachChildSnapshot(node, [this](Node* child) { CreatePass(child); });
}

void World::EnablePass(Node* node) {
    for (size_t i = 0; i < node->components.size(); ++i) {
        Component* c = node->components[i].get();
        SetComponentActive(c, ShouldBeActive(c));
    }
    ForEachChildSnapshot(node, [this](Node* child) { EnablePass(child); });
}

void World::OnAttached(Node* subtreeRoot) { RefreshSubtree(subtreeRoot); }

void World::RefreshSubtree(Node* subtreeRoot) {
    if (tearingDown) return;
    // Switching off takes effect at once; switching on waits for any pass under way.
    if (!subtreeRoot->IsLive() || !subtreeRoot->ActiveInHierarchy()) EnablePass(subtreeRoot);
    else QueueActivation(subtreeRoot, nullptr);
}

void World::RefreshComponent(Component* c) {
    if (tearingDown) return;
    if (!c->enabled || c->destroying) SetComponentActive(c, false);
    else QueueActivation(c->node, c);
}

void World::SetApplicationPaused(bool paused) {
    ForEachActive([paused](Component& c) { c.OnApplicationPause(paused); });
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->OnApplicationPause(*this, paused);
}

void World::SetApplicationFocus(bool focused) {
    ForEachActive([focused](Component& c) { c.OnApplicationFocus(focused); });
}

// ---------------------------------------------------------------- scenes

Scene* World::CreateScene(std::string name) {
    Scene* s = CreateDetachedScene(std::move(name));
    ActivateScene(s);
    return s;
}

Scene* World::CreateDetachedScene(std::string name) {
    scenes.push_back(std::make_unique<Scene>(this, std::move(name)));
    return scenes.back().get();
}

void World::ActivateScene(Scene* scene) {
    if (scene->live || scene->unloading) return;
    scene->live = true;
    loaded.push_back(scene);
    // All creation hooks of the scene run before any enable hook: the roots join one batch.
    for (auto& root : scene->roots) activationQueue.push_back({Ref<Node>(root.get()), nullptr});
    if (!activating) RunQueuedActivations();
}

void World::UnloadScene(Scene* scene) {
    if (!scene || scene == persistent || scene->unloading) return;
    loaded.erase(std::remove(loaded.begin(), loaded.end(), scene), loaded.end());
    for (auto& root : scene->roots) MarkDestroying(root.get());
    for (auto& root : scene->roots) DisablePass(root.get());
    scene->unloading = true;
    pendingSceneDestroy.push_back(scene);
}

Scene* World::FindScene(std::string_view name) const {
    for (Scene* s : loaded)
        if (s->name == name) return s;
    return nullptr;
}

void World::MarkPersistent(Node* node) {
    if (!node || node->scene == persistent) return;
    std::unique_ptr<Node> owned = node->DetachFromOwner();
    if (!owned) return;
    node->AttachTo(nullptr, persistent, std::move(owned));
}

// ---------------------------------------------------------------- destruction

void World::Destroy(Node* node, float delaySeconds) {
    if (!node || node->destroying) return;
    if (delaySeconds <= 0) node->destroyRequested = true;
    pendingDestroy.push_back({Ref<Object>(node), true, time.time + std::max(0.0f, delaySeconds)});
}

void World::Destroy(Component* component, float delaySeconds) {
    if (!component || component->destroying) return;
    pendingDestroy.push_back({Ref<Object>(component), false, time.time + std::max(0.0f, delaySeconds)});
}

void World::ProcessDestruction() {
    // Hooks of destroyed objects may destroy more; those due now go in this same pass.
    for (size_t i = 0; i < pendingDestroy.size(); ++i) {
        PendingDestroy entry = pendingDestroy[i];
        if (entry.due > time.time + 1e-9) continue;
        pendingDestroy[i].target.Reset();
        Object* target = entry.target.Get();
        if (!target) continue;
        if (entry.isNode) DestroyNodeNow(static_cast<Node*>(target));
        else DestroyComponentNow(static_cast<Component*>(target));
    }
    std::erase_if(pendingDestroy, [](const PendingDestroy& p) { return !p.target.IsSet(); });
    for (size_t i = 0; i < pendingSceneDestroy.size(); ++i) DestroyScene(pendingSceneDestroy[i]);
    pendingSceneDestroy.clear();
    CompactActive();
}

void World::MarkDestroying(Node* node) {
    node->destroying = true;
    for (auto& c : node->components) c->destroying = true;
    for (auto& child : node->children) MarkDestroying(child.get());
}

void World::DisablePass(Node* node) {
    for (size_t i = 0; i < node->components.size(); ++i) SetComponentActive(node->components[i].get(), false);
    for (size_t i = 0; i < node->children.size(); ++i) DisablePass(node->children[i].get());
}

void World::DestroyHooks(Node* node) {
    for (size_t i = 0; i < node->components.size(); ++i) {
        Component* c = node->components[i].get();
        if (c->created) {
            c->created = false;
            c->OnDestroy();
        }
    }
    for (size_t i = 0; i < node->children.size(); ++i) DestroyHooks(node->children[i].get());
}

void World::DestroyNodeNow(Node* node) {
    MarkDestroying(node);
    DisablePass(node);
    DestroyHooks(node);
    std::unique_ptr<Node> owned = node->DetachFromOwner();
    CompactActive();
    owned.reset();
}

void World::DestroyComponentNow(Component* c) {
    c->destroying = true;
    SetComponentActive(c, false);
    if (c->created) {
        c->created = false;
        c->OnDestroy();
    }
    Node* n = c->node;
    auto it = std::find_if(n->components.begin(), n->components.end(), [&](const auto& p) { return p.get() == c; });
    if (it != n->components.end()) {
        std::unique_ptr<Component> owned = std::move(*it);
        n->components.erase(it);
        CompactActive();
    }
}

void World::DestroyScene(Scene* scene) {
    for (auto& root : scene->roots) DestroyHooks(root.get());
    CompactActive();
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& p) { return p.get() == scene; });
    if (it != scenes.end()) scenes.erase(it);
}

void Destroy(Node* node, float delaySeconds) {
    if (!node) return;
    if (World* w = node->GetWorld()) {
        w->Destroy(node, delaySeconds);
    } else {
        // A detached node was never live: no hooks ran, so a child can go at once. A detached root
        // belongs to whoever holds it.
        if (node->parent) node->DetachFromOwner().reset();
    }
}

void Destroy(Component* component, float delaySeconds) {
    if (!component) return;
    if (World* w = component->GetWorld()) w->Destroy(component, delaySeconds);
}

// ---------------------------------------------------------------- tasks

TaskHandle World::StartTask(Task task) {
    Task::Handle h = task.Release();
    if (!h) return {};
    auto state = std::make_shared<TaskState>();
    state->world = this;
    state->root = h;
    state->leaf = h;
    h.promise().state = state.get();
    tasks.push_back(state);
    Resume(*state);
    return TaskHandle(state);
}

void World::Resume(TaskState& s) {
    s.wait = WaitKind::NONE;
    s.condition = nullptr;
    s.awaited.reset();
    s.running = true;
    s.leaf.resume();
    s.running = false;
    if (s.finished || s.stopRequested) FinishTask(s);
}

void World::FinishTask(TaskState& s) {
    if (!s.finished) s.stopped = true;
    if (s.root) {
        Task::Handle root = s.root;
        s.root = {};
        root.destroy();
    }
    s.condition = nullptr;
    s.awaited.reset();
}

void World::StopTask(TaskState& s) {
    if (s.Done()) return;
    if (s.running) {
        s.stopRequested = true;  // destroyed once it suspends; a running frame cannot be destroyed
        return;
    }
    s.stopped = true;
    FinishTask(s);
}

bool World::TaskReady(const TaskState& s, bool endOfFrame) const {
    if (s.wait == WaitKind::END_OF_FRAME)
        return endOfFrame && !(s.waitFrame == time.frameCount && s.waitBeganAtEndOfFrame);
    if (endOfFrame) return false;
    if (s.waitFrame >= time.frameCount) return false;  // never in the frame the wait began
    switch (s.wait) {
        case WaitKind::NONE:
        case WaitKind::NEXT_FRAME: return true;
        case WaitKind::SCALED_TIME: return time.time + 1e-9 >= s.waitUntil;
        case WaitKind::REAL_TIME: return time.unscaledTime + 1e-9 >= s.waitUntil;
        case WaitKind::CONDITION: return !s.condition || s.condition();
        case WaitKind::TASK: return !s.awaited || s.awaited->Done();
        case WaitKind::END_OF_FRAME: return false;
    }
    return false;
}

void World::ResumeTasks(bool endOfFrame) {
    inEndOfFrame = endOfFrame;
    const size_t n = tasks.size();
    for (size_t i = 0; i < n; ++i) {
        TaskState& s = *tasks[i];
        if (s.Done() || s.running) continue;
        if (TaskReady(s, endOfFrame)) Resume(s);
    }
    inEndOfFrame = false;
    std::erase_if(tasks, [](const std::shared_ptr<TaskState>& t) { return t->Done(); });
}

size_t World::RunningTaskCount() const {
    return static_cast<size_t>(std::count_if(tasks.begin(), tasks.end(), [](const auto& t) { return !t->Done(); }));
}

}  // namespace engine
