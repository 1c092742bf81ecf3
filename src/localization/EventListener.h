#pragma once
// The language-changed notification: a scene singleton that the languages screen dispatches after
// the player picks a language, and that localised texts, fonts and screens subscribe to in code.
#include <cstdint>
#include <functional>
#include <variant>

#include "engine/events/EventChannel.h"
#include "shell/singleton/Singletons.h"

namespace Events {

// Lives inside EventListener only; never an asset of the store.
class LanguageChangedEvent final
    : public EventChannel<LanguageChangedEvent, std::monostate, NotifyOrder::FIRST_REGISTERED_FIRST> {};

class EventListener : public Tarvex::Utilities::SingletonComponent<EventListener> {
public:
    // Returns the token for Unsubscribe (never 0). An empty callback is not subscribed (0 comes back).
    uint32_t Subscribe(std::function<void()> callback) { return LanguageChangedEvents.Subscribe(std::move(callback)); }
    void Unsubscribe(uint32_t token) { LanguageChangedEvents.Unsubscribe(token); }
    // Calls every subscribed callback in subscription order. One that subscribes during the dispatch
    // waits for the next one; one unsubscribed during it is not called.
    void DispatchLanguageChanged();

private:
    LanguageChangedEvent LanguageChangedEvents;
};

}  // namespace Events
