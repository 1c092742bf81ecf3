#pragma once
// The world: scenes, the frame loop, deferred destruction and the frame-task scheduler.
//
// One Tick(dt), in this order: frame-begin systems (input), fixed physics steps from an accumulator
// (physics-step hooks, then each system's physics step, which also dispatches that step's contacts),
// pending first-frame hooks, every-frame hooks, every system's update, frame tasks, after-frame hooks,
// end-of-frame tasks, pending destruction, frame-end systems.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace engine {

class World;

// A piece of the engine that takes part in the frame loop (input, physics, audio, storage flush...).
// Owned by the world; found by type.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnFrameBegin(World& world) {}
    virtual void OnPhysicsStep(World& world, float dt) {}
    virtual void OnUpdate(World& world) {}  // after the every-frame hooks (tweens, animators)
    virtual void OnFrameEnd(World& world) {}
    // After every component heard of the pause or resume, so a system that saves (the preference
    // flush) writes what their pause hooks stored.
    virtual void OnApplicationPause(World& world, bool paused) {}
};

class World {
public:
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- time
    const engine::Time& GetTime() const { return time; }
    engine::Time& MutableTime() { return time; }
    void SetTimeScale(float scale) { time.timeScale = scale < 0 ? 0 : scale; }
    Random& GetRandom() { return random; }
    void Tick(float realDeltaSeconds);

    // --- scenes
    Scene* CreateScene(std::string name);          // live at once
    Scene* CreateDetachedScene(std::string name);  // not live and not listed until ActivateScene
    void ActivateScene(Scene* scene);
    // Takes the scene out of the loaded list now; its nodes are destroyed at the end of the frame.
    void UnloadScene(Scene* scene);
    Scene* PersistentScene() const { return persistent; }
    // Detaches the node from its parent and keeps it for the whole run.
    void MarkPersistent(Node* node);
    size_t SceneCount() const { return loaded.size(); }   // live scenes, the persistent one first
    Scene* SceneAt(size_t index) const { return loaded[index]; }
    Scene* FindScene(std::string_view name) const;

    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        for (Scene* s : loaded) s->FindComponents<T>(out, includeInactive);
    }
    // The same components, each handed to visit(T&), allocating nothing (see Node::ForEachComponentInChildren).
    template <class T, class F>
    void ForEachComponent(F&& visit, bool includeInactive = false) const {
        for (Scene* s : loaded) s->ForEachComponent<T>(visit, includeInactive);
    }
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (Scene* s : loaded)
            if (T* t = s->FindComponent<T>(includeInactive)) return t;
        return nullptr;
    }

    // --- destruction: at the end of the frame, or after delaySeconds of game time.
    void Destroy(Node* node, float delaySeconds = 0);
    void Destroy(Component* component, float delaySeconds = 0);

    // --- application state, forwarded to every active component (the pause to the systems too)
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);

    // --- systems
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems.push_back(std::move(system));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // --- services: the outside systems this world's components reach (device, save store, folders,
    // SDK front ends...), one per type, found by the type they were provided as. SetService does not
    // take ownership (null takes the service away); AddService does, and owned services go after the
    // scenes and systems, so hooks that run at teardown still find them.
    template <class T>
    void SetService(T* service) {
        ServiceSlot& slot = SlotFor(ServiceKey<T>());
        slot.owned.reset();
        slot.service = service;
    }
    template <class T>
    T* AddService(std::unique_ptr<T> service) {
        T* raw = service.get();
        ServiceSlot& slot = SlotFor(ServiceKey<T>());
        slot.service = raw;
        slot.owned = std::shared_ptr<void>(std::move(service));
        return raw;
    }
    template <class T>
    T* Service() const {
        for (const ServiceSlot& slot : services)
            if (slot.key == ServiceKey<T>()) return static_cast<T*>(slot.service);
        return nullptr;
    }
    // The service of type T, made with T's default constructor (and owned) on first use: for services
    // whose default is harmless, such as counters and in-memory stores.
    template <class T, class Made = T>
    T& EnsureService() {
        if (T* known = Service<T>()) return *known;
        return *AddService<T>(std::make_unique<Made>());
    }

    // --- tasks (normally through Component::StartTask)
    TaskHandle StartTask(Task task);
    void StopTask(TaskState& state);
    size_t RunningTaskCount() const;
    bool InEndOfFrame() const { return inEndOfFrame; }

    // Calls fn on every active and enabled component, in activation order.
    template <class F>
    void ForEachActive(F&& fn) {
        const size_t n = active.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = active[i]) fn(*c);
        CompactActive();
    }

private:
    friend class Node;
    friend class Component;

    struct PendingDestroy {
        Ref<Object> target;
        bool isNode;
        double due;  // scaled time
    };

    struct ServiceSlot {
        const void* key;
        void* service = nullptr;
        std::shared_ptr<void> owned;
    };
    // One address per type, the same in every translation unit.
    template <class T>
    static const void* ServiceKey() {
        static const char key = 0;
        return &key;
    }
    ServiceSlot& SlotFor(const void* key);

    struct PendingActivation {
        Ref<Node> node;
        Ref<Component> component;  // set: only this component of the node
    };

    void OnAttached(Node* subtreeRoot);         // a subtree joined a live scene or was activated
    void RefreshSubtree(Node* subtreeRoot);     // activity of a subtree changed
    void RefreshComponent(Component* c);
    void QueueActivation(Node* node, Component* component);
    void RunQueuedActivations();
    void CreateComponent(Component* c);
    void CreatePass(Node* node);
    void EnablePass(Node* node);
    template <class F>
    void ForEachChildSnapshot(Node* node, F&& visit);
    void SetComponentActive(Component* c, bool value);
    bool ShouldBeActive(const Component* c) const;
    void CompactActive();
    void DrainStarts();
    void ResumeTasks(bool endOfFrame);
    bool TaskReady(const TaskState& s, bool endOfFrame) const;
    void Resume(TaskState& s);
    void FinishTask(TaskState& s);
    void ProcessDestruction();
    void DestroyNodeNow(Node* node);
    void DestroyComponentNow(Component* c);
    void DestroyScene(Scene* scene);
    void MarkDestroying(Node* node);
    void DisablePass(Node* node);
    void DestroyHooks(Node* node);

    engine::Time time;
    Random random;
    double fixedAccumulator = 0;
    std::vector<std::unique_ptr<Scene>> scenes;  // every scene the world owns
    std::vector<Scene*> loaded;                  // live scenes in load order
    Scene* persistent = nullptr;
    std::vector<Component*> active;
    size_t activeHoles = 0;
    std::vector<Ref<Component>> pendingStart;
    std::vector<PendingDestroy> pendingDestroy;
    std::vector<Scene*> pendingSceneDestroy;
    std::vector<std::shared_ptr<TaskState>> tasks;
    std::vector<std::unique_ptr<WorldSystem>> systems;
    std::vector<ServiceSlot> services;  // declared after the systems: destroyed after them
    std::vector<PendingActivation> activationQueue;  // subtrees and components waiting for the pass under way
    std::vector<Ref<Node>> walkStack;                // snapshots of the children being walked
    bool activating = false;
    bool tearingDown = false;
    bool inEndOfFrame = false;
};

// Free helpers for game code: destroy through the object's own world (detached nodes go at once).
void Destroy(Node* node, float delaySeconds = 0);
void Destroy(Component* component, float delaySeconds = 0);

}  // namespace engine
