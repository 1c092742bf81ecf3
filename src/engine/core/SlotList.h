#pragma once
// An unordered list of items that know their place in it (an int member of the item, -1 while it is not
// listed): adding and removing cost the same whatever the list's length, the last item taking the place
// of one that goes. The physics worlds keep their bodies and colliders in these.
//
//   SlotList<Rigidbody3D, &Rigidbody3D::listSlot> bodies;  // the member starts at -1
#include <cstddef>
#include <vector>

namespace engine {

template <class T, int T::*slot>
class SlotList {
public:
    SlotList() = default;
    SlotList(const SlotList&) = delete;
    SlotList& operator=(const SlotList&) = delete;
    // What is still listed may join another list later.
    ~SlotList() {
        for (T* item : items) item->*slot = -1;
    }

    void Add(T& item) {
        if (item.*slot >= 0) return;
        item.*slot = static_cast<int>(items.size());
        items.push_back(&item);
    }
    void Remove(T& item) {
        if (item.*slot < 0) return;
        T* last = items.back();
        items[static_cast<size_t>(item.*slot)] = last;
        last->*slot = item.*slot;
        items.pop_back();
        item.*slot = -1;
    }
    // Nothing may be added or removed while the list is walked.
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    size_t size() const { return items.size(); }

private:
    std::vector<T*> items;
};

}  // namespace engine
