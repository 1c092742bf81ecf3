#pragma once
// Behaviour attached to a node. The engine calls the hooks below; an override calls the base version
// first when the base does work.
//
// Order for a subtree that becomes live: OnCreate of every component, then OnEnable of every enabled
// one; OnStart runs before the component's first OnUpdate; OnDisable when it stops being active and
// enabled; OnDestroy once, when it is destroyed (only if OnCreate ran).
#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContactHooks.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

class Node;
class World;
struct Time;
class Random;
struct Collision2D;
class Collider2D;
struct Collision3D;
class Collider3D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node* GetNode() const { return node; }
    World* GetWorld() const;
    // The world's clock and random source. A component on a node outside any world sees a stopped
    // clock and a random source of its own.
    const engine::Time& Time() const;
    engine::Random& Rand() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Hooks run: the node is live and active in its hierarchy and the component is enabled.
    bool IsActiveAndEnabled() const { return activeAndEnabled; }
    bool HasCreated() const { return created; }
    // Its destruction has begun (its own, its node's, or its scene's unloading).
    bool IsDestroying() const { return destroying; }

    template <class T>
    T* GetComponent() const;

    // Frame tasks. A task belongs to this component: it stops when the component is disabled or
    // destroyed. Starting one on a component that is not active and enabled does nothing (an invalid
    // handle comes back). The task runs at once until its first wait.
    TaskHandle StartTask(Task task);
    void StopAllTasks();

    // What in the component's data keeps its scene from being played, asked once a loaded scene is
    // built and before it is activated (fields set, no hook run yet); empty when nothing does. A
    // fault fails the load, naming the scene file, the node and the component's type.
    virtual std::string DataFault() const { return {}; }

    // --- hooks
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    // Contacts are collected during a physics step and delivered after it, only to the hooks a class
    // overrides (ContactHooks below).
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionStay2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerStay2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
    virtual void OnCollisionEnter3D(const Collision3D& collision) {}
    virtual void OnCollisionStay3D(const Collision3D& collision) {}
    virtual void OnCollisionExit3D(const Collision3D& collision) {}
    virtual void OnTriggerEnter3D(Collider3D& other) {}
    virtual void OnTriggerStay3D(Collider3D& other) {}
    virtual void OnTriggerExit3D(Collider3D& other) {}

    // The contact hooks of the component's class: found from the class when the component was made by
    // Node::AddComponent<T> or from data (MakeComponent); every hook for one made another way.
    ContactHookMask ContactHooks() const { return contactHooks; }

private:
    friend class Node;
    friend class World;
    template <class T, class... Args>
    friend std::unique_ptr<T> MakeComponent(Args&&... args);

    Node* node = nullptr;
    bool enabled = true;
    bool created = false;
    bool activeAndEnabled = false;
    bool started = false;
    bool destroying = false;
    int updateIndex = -1;  // slot in the world's list of active components
    ContactHookMask contactHooks = ContactHook::ALL;
    std::vector<TaskHandle> tasks;
};

// The contact hooks T overrides. A hook T hides or cannot show (a private override) counts as overridden.
template <class T>
constexpr ContactHookMask ContactHooksOf() {
    using C = Component;
    ContactHookMask hooks = ContactHook::ALL;
    // Name lookup finds Component's own hook exactly when no class between overrides it.
    if constexpr (requires { { &T::OnCollisionEnter2D } -> std::same_as<decltype(&C::OnCollisionEnter2D)>; })
        hooks &= ~ContactHook::COLLISION_ENTER_2D;
    if constexpr (requires { { &T::OnCollisionStay2D } -> std::same_as<decltype(&C::OnCollisionStay2D)>; })
        hooks &= ~ContactHook::COLLISION_STAY_2D;
    if constexpr (requires { { &T::OnCollisionExit2D } -> std::same_as<decltype(&C::OnCollisionExit2D)>; })
        hooks &= ~ContactHook::COLLISION_EXIT_2D;
    if constexpr (requires { { &T::OnTriggerEnter2D } -> std::same_as<decltype(&C::OnTriggerEnter2D)>; })
        hooks &= ~ContactHook::TRIGGER_ENTER_2D;
    if constexpr (requires { { &T::OnTriggerStay2D } -> std::same_as<decltype(&C::OnTriggerStay2D)>; })
        hooks &= ~ContactHook::TRIGGER_STAY_2D;
    if constexpr (requires { { &T::OnTriggerExit2D } -> std::same_as<decltype(&C::OnTriggerExit2D)>; })
        hooks &= ~ContactHook::TRIGGER_EXIT_2D;
    if constexpr (requires { { &T::OnCollisionEnter3D } -> std::same_as<decltype(&C::OnCollisionEnter3D)>; })
        hooks &= ~ContactHook::COLLISION_ENTER_3D;
    if constexpr (requires { { &T::OnCollisionStay3D } -> std::same_as<decltype(&C::OnCollisionStay3D)>; })
        hooks &= ~ContactHook::COLLISION_STAY_3D;
    if constexpr (requires { { &T::OnCollisionExit3D } -> std::same_as<decltype(&C::OnCollisionExit3D)>; })
        hooks &= ~ContactHook::COLLISION_EXIT_3D;
    if constexpr (requires { { &T::OnTriggerEnter3D } -> std::same_as<decltype(&C::OnTriggerEnter3D)>; })
        hooks &= ~ContactHook::TRIGGER_ENTER_3D;
    if constexpr (requires { { &T::OnTriggerStay3D } -> std::same_as<decltype(&C::OnTriggerStay3D)>; })
        hooks &= ~ContactHook::TRIGGER_STAY_3D;
    if constexpr (requires { { &T::OnTriggerExit3D } -> std::same_as<decltype(&C::OnTriggerExit3D)>; })
        hooks &= ~ContactHook::TRIGGER_EXIT_3D;
    return hooks;
}

template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    made->contactHooks = ContactHooksOf<T>();
    return made;
}

}  // namespace engine

#include "engine/core/Node.h"

template <class T>
T* engine::Component::GetComponent() const {
    return node ? node->GetComponent<T>() : nullptr;
}
