#pragma once
// A component that answers one event channel with a response list set in scene data. It is on the
// channel's list while it is enabled; re-enabling puts it at the end of the list again.
#include <utility>
#include <variant>

#include "engine/data/TypeRegistry.h"

namespace Events {

template <class Channel>
class EventListenerOf : public engine::Component {
public:
    using Value = typename Channel::Value;

    // The channel listened to (scene data).
    engine::Ref<Channel> Event;
    // Invoked on every raise with the channel's value as the call argument (nothing for a channel
    // without a value); calls with a fixed argument pass that instead.
    engine::PersistentCalls Response;

    void OnEventRaised(const Value& value) { Response.Invoke(ToCallArg(value)); }
    void OnEventRaised()
        requires(!Channel::HAS_VALUE)
    {
        Response.Invoke();
    }

    void OnEnable() override {
        if (Channel* channel = Event.Get()) channel->RegisterListener(this);
    }
    void OnDisable() override {
        if (Channel* channel = Event.Get()) channel->UnregisterListener(this);
    }

    static void Describe(engine::TypeBuilder& t) {
        t.Field<&EventListenerOf::Event>("Event").template Field<&EventListenerOf::Response>("Response");
    }

private:
    static engine::CallArg ToCallArg(const Value& value) {
        if constexpr (engine::detail::IsRef<Value>::value) return engine::Ref<engine::Object>(value);
        else return engine::CallArg(std::in_place_type<Value>, value);
    }
};

}  // namespace Events
