/*
 * Checks how language-change callbacks are dispatched: in subscription order, with subscribing and
 * unsubscribing allowed from inside a callback. One listener component on a scene node is driven
 * through three dispatches, and the recorded names show who was called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/EventListener.h"

using Events::EventListener;

TEST(EventListener, LanguageChangeReachesSubscribersInOrder) {
    engine::World world;
    engine::Scene* scene = world.CreateScene("App");
    auto* events = scene->CreateNode("Events")->AddComponent<EventListener>();
    ASSERT_EQ(EventListener::Instance(), events);
    events->DispatchLanguageChanged();  // nobody subscribed: nothing happens

    std::vector<std::string> heard;
    // Zero stands for no subscription, so this id doubles as the flag that keeps the callback from
    // subscribing twice.
    uint32_t late = 0;
    uint32_t results = 0;
    const uint32_t texts = events->Subscribe([&] {
        heard.push_back("texts");
        // A subscription made during the dispatch waits for the next one; an unsubscribed one is skipped.
        if (!late) late = events->Subscribe([&] { heard.push_back("late"); });
        // Captured by reference because the id is assigned only after this callback is made.
        events->Unsubscribe(results);
    });
    const uint32_t fonts = events->Subscribe([&] { heard.push_back("fonts"); });
    results = events->Subscribe([&] { heard.push_back("results"); });
    EXPECT_EQ(events->Subscribe({}), 0u);
    EXPECT_NE(texts, fonts);

    events->DispatchLanguageChanged();
    EXPECT_EQ(heard, (std::vector<std::string>{"texts", "fonts"}));
    heard.clear();
    events->Unsubscribe(texts);
    events->DispatchLanguageChanged();
    EXPECT_EQ(heard, (std::vector<std::string>{"fonts", "late"}));
}
