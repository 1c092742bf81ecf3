#pragma once
// A publish/subscribe channel that components which should not know each other share: one asset per
// channel name, referenced by path from the scenes and templates that use it. Raising it notifies every
// listener component (EventListenerOf) and every callback that code subscribed.
//
// Self is the concrete channel (BasicEvent, IntEvent, ... in Events.h), V the value it carries
// (std::monostate for none). Main thread only.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/data/TypeRegistry.h"

namespace Events {

template <class Channel>
class EventListenerOf;

enum class NotifyOrder {
    // Both orders walk the entries present when the raise began; one unregistered before its turn is
    // skipped, one registered during the walk waits for the next raise.
    LAST_REGISTERED_FIRST,
    FIRST_REGISTERED_FIRST,
};

template <class Self, class V, NotifyOrder ORDER = NotifyOrder::LAST_REGISTERED_FIRST>
class EventChannel : public engine::Asset {
public:
    using Value = V;
    using Listener = EventListenerOf<Self>;
    // Code subscribers: no argument for a channel without a value.
    using Callback = std::conditional_t<std::is_same_v<V, std::monostate>, std::function<void()>,
                                        std::function<void(const V&)>>;
    static constexpr bool HAS_VALUE = !std::is_same_v<V, std::monostate>;

    // Appends the listener unless it is registered already.
    void RegisterListener(Listener* listener);
    void UnregisterListener(Listener* listener);
    // Returns the token for Unsubscribe (never 0). An empty callback is not subscribed (0 comes back).
    uint32_t Subscribe(Callback callback);
    void Unsubscribe(uint32_t token);

    void Raise()
        requires(!HAS_VALUE)
    {
        Notify(V{});
    }
    void Raise(const V& value)
        requires(HAS_VALUE)
    {
        Notify(value);
    }

    size_t ListenerCount() const { return entries.size(); }

    // An event channel is only its name: one object per path, no file behind it.
    static std::unique_ptr<Self> LoadAsset(engine::AssetStore&, const std::string&, std::string&) {
        return std::make_unique<Self>();
    }

private:
    // A listener component or a code callback, in registration order.
    struct Entry {
        uint32_t id;
        engine::Ref<Listener> listener;
        Callback callback;
    };

    void Notify(const V& value);
    static void Deliver(const Entry& entry, const V& value);

    std::vector<Entry> entries;
    uint32_t nextId = 1;
};

// ---------------------------------------------------------------- implementation

template <class Self, class V, NotifyOrder ORDER>
void EventChannel<Self, V, ORDER>::RegisterListener(Listener* listener) {
    if (!listener) return;
    const engine::Ref<Listener> ref(listener);
    if (std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.listener == ref; })) return;
    entries.push_back({nextId++, ref, {}});
}

template <class Self, class V, NotifyOrder ORDER>
void EventChannel<Self, V, ORDER>::UnregisterListener(Listener* listener) {
    if (!listener) return;
    const engine::Ref<Listener> ref(listener);
    std::erase_if(entries, [&](const Entry& e) { return e.listener == ref; });
}

template <class Self, class V, NotifyOrder ORDER>
uint32_t EventChannel<Self, V, ORDER>::Subscribe(Callback callback) {
    if (!callback) return 0;
    entries.push_back({nextId, {}, std::move(callback)});
    return nextId++;
}

template <class Self, class V, NotifyOrder ORDER>
void EventChannel<Self, V, ORDER>::Unsubscribe(uint32_t token) {
    std::erase_if(entries, [&](const Entry& e) { return token != 0 && e.id == token && !e.listener.IsSet(); });
}

template <class Self, class V, NotifyOrder ORDER>
void EventChannel<Self, V, ORDER>::Deliver(const Entry& entry, const V& value) {
    if (entry.listener.IsSet()) {
        if (Listener* l = entry.listener.Get()) l->OnEventRaised(value);
    } else if constexpr (HAS_VALUE) {
        entry.callback(value);
    } else {
        entry.callback();
    }
}

template <class Self, class V, NotifyOrder ORDER>
void EventChannel<Self, V, ORDER>::Notify(const V& value) {
    // Ids only grow, so the list stays sorted by id. Each step looks the next entry up again by id
    // rather than by index: responses may register and unregister freely (a listener re-enabling
    // itself moves to the end with a new id), every entry present at the start is notified at most
    // once, and ids from `joined` on, registered during this raise, wait for the next one.
    const uint32_t joined = nextId;
    const auto idBelow = [](const Entry& e, uint32_t id) { return e.id < id; };
    uint32_t passed = ORDER == NotifyOrder::LAST_REGISTERED_FIRST ? joined : 0;
    for (;;) {
        auto it = entries.end();
        if constexpr (ORDER == NotifyOrder::LAST_REGISTERED_FIRST) {
            auto after = std::lower_bound(entries.begin(), entries.end(), passed, idBelow);
            if (after == entries.begin()) return;
            it = std::prev(after);
        } else {
            it = std::lower_bound(entries.begin(), entries.end(), passed + 1, idBelow);
            if (it == entries.end() || it->id >= joined) return;
        }
        passed = it->id;
        const Entry entry = *it;  // the response may move the list
        Deliver(entry, value);
    }
}

}  // namespace Events

// Raise delivers to listener components, so every user of a channel needs them complete.
#include "engine/events/EventListenerOf.h"
