#pragma once
// Base of everything the engine owns (nodes, components, assets) and the weak handle to it.
//
// Game code keeps references to nodes and components for a long time while they are destroyed under
// it, so every long-lived reference is a Ref<T>: a slot index plus a generation. A Ref reads as null
// once its target is gone; raw pointers are only for the length of a call.
#include <cstdint>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t Slot() const { return slot; }
    uint32_t Generation() const { return generation; }

private:
    uint32_t slot;
    uint32_t generation;
};

namespace detail {
// Process-wide table of live objects. Main thread only, like everything in the engine.
struct SlotTable {
    std::vector<Object*> objects;
    std::vector<uint32_t> generations;  // generation of the object now in the slot; 0 is never used
    std::vector<uint32_t> freeSlots;

    static SlotTable& Get();
    Object* Lookup(uint32_t slot, uint32_t generation) const {
        if (generation == 0 || slot >= generations.size() || generations[slot] != generation) return nullptr;
        return objects[slot];
    }
};
}  // namespace detail

// Weak handle. Trivially copyable: copying or storing a Ref never allocates.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            const Object* o = target;
            slot = o->Slot();
            generation = o->Generation();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        Object* o = detail::SlotTable::Get().Lookup(slot, generation);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Whether this handle was ever given a target (it may be dead now).
    bool IsSet() const { return generation != 0; }
    void Reset() { slot = generation = 0; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.slot == b.slot && a.generation == b.generation; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    uint32_t slot = 0;
    uint32_t generation = 0;
};

}  // namespace engine
