#pragma once
// The four kinds of long-lived managers, reached through T::Instance().
//
//   Singleton<T>                      plain object, made on first use, lives for the whole run
//   SingletonComponent<T>             component placed in a scene; the first one created is the
//                                     instance, a later one destroys its own node
//   SingletonPersistent<T>            as above, and the instance's node survives scene changes
//   SingletonPersistentAutoCreate<T>  component found in a world's loaded scenes, or made there on a
//                                     new node named after T (Instance(world)); its node survives
//                                     scene changes
//
// The component kinds hold their instance as a weak handle: once the instance is destroyed, Instance()
// reads null (and the auto-created kind makes a new one) instead of pointing at freed memory.
// A derived OnCreate calls the base first and then does nothing more unless Instance() == this.
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace Tarvex::Utilities {

std::string SingletonTypeName(const std::type_info& type);
void LogMoreThanOne(const std::string& typeName);

template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    Singleton() = default;
};

template <class T>
class SingletonComponent : public engine::Component {
public:
    // The instance; null before one was created and once its destruction has begun, so code that
    // runs while the game shuts down leaves it alone.
    static T* Instance() {
        T* known = instance.Get();
        return known && !known->IsDestroying() ? known : nullptr;
    }

    void OnCreate() override {
        if (T* known = Instance(); known && known != this) {
            engine::Destroy(GetNode());
            return;
        }
        instance = static_cast<T*>(this);
    }

protected:
    inline static engine::Ref<T> instance;
};

template <class T>
class SingletonPersistent : public SingletonComponent<T> {
public:
    void OnCreate() override {
        SingletonComponent<T>::OnCreate();
        if (SingletonComponent<T>::Instance() != this) return;
        if (engine::World* w = this->GetWorld()) w->MarkPersistent(this->GetNode());
    }
};

template <class T>
class SingletonPersistentAutoCreate : public engine::Component {
public:
    // The instance; null until one was placed in a scene or made by Instance(world).
    static T* Instance() { return instance.Get(); }
    // The instance of this world: the known one, else the first found in the loaded scenes, else one
    // made on a new node named after T. Its node survives scene changes.
    static T& Instance(engine::World& world) {
        if (T* known = instance.Get(); known && known->GetWorld() == &world) return *known;
        std::vector<T*> found;
        world.FindComponents<T>(found);
        T* chosen = nullptr;
        if (!found.empty()) {
            if (found.size() > 1) LogMoreThanOne(SingletonTypeName(typeid(T)));
            chosen = found.front();
        } else {
            engine::Node* node = world.PersistentScene()->CreateNode(SingletonTypeName(typeid(T)));
            chosen = node->AddComponent<T>();  // its creation hook runs now, before it is known
        }
        instance = chosen;
        world.MarkPersistent(chosen->GetNode());
        return *chosen;
    }

    void OnCreate() override {
        if (T* known = instance.Get(); known && known != this) engine::Destroy(GetNode());
    }

protected:
    inline static engine::Ref<T> instance;
};

}  // namespace Tarvex::Utilities
