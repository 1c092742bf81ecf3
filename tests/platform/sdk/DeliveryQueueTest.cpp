/*
 * Puts a timed delivery queue, the world system that pumps it and a cross-thread work queue
 * through their ordering rules. DeliveryQueue reads its time from a clock the test moves, so an
 * entry needs both the clock to reach its time and a later Pump. DeliveryPump does that pumping
 * from World::Tick. MainThreadQueue is filled by a worker thread and emptied by Drain.
 */
#include "platform/sdk/DeliveryQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "platform/sdk/MainThreadQueue.h"

using platform::DeliveryQueue;
using platform::VirtualClock;

TEST(DeliveryQueue, DeliversDueEntriesInTimeThenPostingOrderAndNeverInsideTheCall) {
    VirtualClock clock;
    DeliveryQueue queue(clock);
    std::vector<std::string> got;
    int owner = 0;
    queue.Post(&owner, 2, [&] { got.push_back("late"); });
    queue.Post(&owner, 0, [&] { got.push_back("first"); });
    queue.Post(&owner, -5, [&] { got.push_back("second"); });  // a negative delay counts as none
    EXPECT_TRUE(got.empty());

    queue.Pump();
    EXPECT_EQ(got, (std::vector<std::string>{"first", "second"}));
    // At 1.999 s the entry posted for 2 s is still held; the last 0.001 s makes it due.
    clock.Advance(1.999);
    queue.Pump();
    EXPECT_EQ(got.size(), 2u);
    clock.Advance(0.001);
    queue.Pump();
    EXPECT_EQ(got.back(), "late");
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST(DeliveryQueue, EntriesPostedWhileDeliveringWaitForTheNextPump) {
    VirtualClock clock;
    DeliveryQueue queue(clock);
    int owner = 0, chained = 0;
    // The inner entry is due at once, yet the Pump already running leaves it alone, so a callback
    // that keeps posting cannot hold one Pump for ever.
    queue.Post(&owner, 0, [&] { queue.Post(&owner, 0, [&] { ++chained; }); });
    queue.Pump();
    EXPECT_EQ(chained, 0);
    queue.Pump();
    EXPECT_EQ(chained, 1);
}

TEST(DeliveryQueue, CancelOwnerDropsOnlyThatOwnersEntriesEvenFromInsideADelivery) {
    VirtualClock clock;
    DeliveryQueue queue(clock);
    int a = 0, b = 0;
    std::vector<char> got;
    queue.Post(&a, 0, [&] {
        got.push_back('a');
        // The entry of b is already due in this same Pump, so cancelling has to reach entries
        // still waiting behind the one being delivered.
        queue.CancelOwner(&b);
    });
    queue.Post(&b, 0, [&] { got.push_back('b'); });
    queue.Post(&a, 0, [&] { got.push_back('A'); });
    queue.Pump();
    EXPECT_EQ(got, (std::vector<char>{'a', 'A'}));
}

TEST(DeliveryPump, DeliversAtTheStartOfTheNextFrameOnTheWorldsUnscaledTime) {
    engine::World world;
    platform::WorldClock clock(world);
    DeliveryQueue queue(clock);
    world.AddSystem(std::make_unique<platform::DeliveryPump>(queue));
    world.SetTimeScale(0);  // a paused game must not hold SDK answers back

    int owner = 0;
    long deliveredInFrame = -1;
    queue.Post(&owner, 0.25, [&] { deliveredInFrame = world.GetTime().frameCount; });
    // Ten ticks are the limit, so an entry that is not delivered fails the check below with -1
    // instead of looping for ever.
    for (int i = 0; i < 10 && deliveredInFrame < 0; ++i) world.Tick(0.1f);
    // Frames 1, 2, 3 begin at 0.1, 0.2, 0.3 s of real time: the third is the first past 0.25 s.
    EXPECT_EQ(deliveredInFrame, 3);
}

TEST(MainThreadQueue, RunsWorkPostedFromOtherThreadsOnTheDrainingThreadInOrder) {
    platform::MainThreadQueue queue;
    std::vector<int> got;
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            queue.Post([&got, &ranOn, i] {
                got.push_back(i);
                ranOn.push_back(std::this_thread::get_id());
            });
    });
    // Joining first means all 100 posts are in the queue before Drain. The vectors need no lock,
    // as the posted work touches them only on the draining thread.
    worker.join();
    EXPECT_TRUE(got.empty());
    queue.Drain();
    ASSERT_EQ(got.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(got[i], i);
    for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_TRUE(queue.Empty());
}
