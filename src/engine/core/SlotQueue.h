#pragma once
// A queue of items that know their place in it (an int member of the item, -1 while it is not queued):
// an item is queued at most once, and one that goes is blanked at its place, at the same cost whatever
// the queue's length. The physics layers keep here what their nodes and components told them until they
// next look.
//
//   SlotQueue<Rigidbody3D, &Rigidbody3D::movedSlot> moved;  // the member starts at -1
#include <cstddef>
#include <vector>

namespace engine {

template <class T, int T::*slot>
class SlotQueue {
public:
    SlotQueue() = default;
    SlotQueue(const SlotQueue&) = delete;
    SlotQueue& operator=(const SlotQueue&) = delete;
    // What is still queued may join another queue later.
    ~SlotQueue() {
        for (T* item : items)
            if (item) item->*slot = -1;
    }

    void Push(T& item) {
        if (item.*slot >= 0) return;
        item.*slot = static_cast<int>(items.size());
        items.push_back(&item);
    }
    void Remove(T& item) {
        if (item.*slot < 0) return;
        items[static_cast<size_t>(item.*slot)] = nullptr;
        item.*slot = -1;
    }
    // Takes the items out in the order they came and hands each to take. What take queues meanwhile is
    // taken in the same drain (an item taken out may come again); what it removes is passed over. The
    // storage stays for the next round.
    template <class F>
    void Drain(F&& take) {
        for (size_t i = 0; i < items.size(); ++i)
            if (T* item = items[i]) {
                items[i] = nullptr;
                item->*slot = -1;
                take(*item);
            }
        items.clear();
    }

private:
    std::vector<T*> items;
};

}  // namespace engine
