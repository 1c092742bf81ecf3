/*
 * Exercises two containers that record an item's place in an int member of the item itself, named
 * as a template argument, with -1 meaning the item is not held.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SlotList.h"
#include "engine/core/SlotQueue.h"

using namespace engine;

namespace {

// One place field per container, so an item's position in the queue and in the list are tracked
// independently.
struct Item {
    int id = 0;
    int queued = -1;
    int listed = -1;
};

TEST(SlotQueue, QueuesOnceAndTakesWhatComesOrGoesWhileDraining) {
    Item a{1}, b{2}, c{3}, d{4};
    SlotQueue<Item, &Item::queued> queue;
    queue.Push(a);
    queue.Push(b);
    queue.Push(a);  // once only
    queue.Push(c);
    queue.Remove(b);
    std::vector<int> taken;
    queue.Drain([&](Item& item) {
        taken.push_back(item.id);
        if (taken.size() == 1) {
            queue.Remove(c);  // passed over
            queue.Push(d);    // taken in this drain
            queue.Push(a);    // taken again: it was out of the queue
        }
    });
    // Item b left before the drain and c during it; d and the re-pushed a follow behind, giving 1,
    // 4, 1.
    EXPECT_EQ(taken, (std::vector<int>{1, 4, 1}));
    for (const Item* item : {&a, &b, &c, &d}) EXPECT_EQ(item->queued, -1) << item->id;
    {
        SlotQueue<Item, &Item::queued> gone;
        gone.Push(a);
    }
    EXPECT_EQ(a.queued, -1) << "a queue that goes frees its items' places";
}

TEST(SlotList, TheLastTakesThePlaceOfOneThatGoes) {
    Item a{1}, b{2}, c{3};
    std::vector<int> ids;
    {
        SlotList<Item, &Item::listed> list;
        list.Add(a);
        list.Add(b);
        list.Add(c);
        list.Add(b);
        list.Remove(a);
        // The repeated Add of b changed nothing, and removing a moved c from the end into slot 0,
        // so the order is 3, 2.
        for (const Item* item : list) ids.push_back(item->id);
        EXPECT_EQ(c.listed, 0);
        EXPECT_EQ(a.listed, -1);
        list.Remove(a);  // not listed: nothing happens
        EXPECT_EQ(list.size(), 2u);
    }
    EXPECT_EQ(ids, (std::vector<int>{3, 2}));
    EXPECT_EQ(b.listed, -1) << "a list that goes frees its items' places";
}

}  // namespace
