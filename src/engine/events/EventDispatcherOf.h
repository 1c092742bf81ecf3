#pragma once
// The reverse adapter: a component with one operation that scene data calls (a button, an animation
// event, another response list) and that raises its channel.
#include "engine/data/TypeRegistry.h"

namespace Events {

template <class Channel>
class EventDispatcherOf : public engine::Component {
public:
    using Value = typename Channel::Value;

    // The channel raised (scene data); when unset, triggering does nothing.
    engine::Ref<Channel> RaiseEvent;

    void OnTriggerEvent()
        requires(!Channel::HAS_VALUE)
    {
        if (Channel* channel = RaiseEvent.Get()) channel->Raise();
    }
    void OnTriggerEvent(const Value& value)
        requires(Channel::HAS_VALUE)
    {
        if (Channel* channel = RaiseEvent.Get()) channel->Raise(value);
    }

    static void Describe(engine::TypeBuilder& t) {
        t.Field<&EventDispatcherOf::RaiseEvent>("RaiseEvent");
        if constexpr (Channel::HAS_VALUE) {
            t.Operation<static_cast<void (EventDispatcherOf::*)(const Value&)>(&EventDispatcherOf::OnTriggerEvent)>(
                "OnTriggerEvent");
        } else {
            t.Operation<static_cast<void (EventDispatcherOf::*)()>(&EventDispatcherOf::OnTriggerEvent)>(
                "OnTriggerEvent");
        }
    }
};

}  // namespace Events
