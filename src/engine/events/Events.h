#pragma once
// The game's event channels, their listeners and their dispatchers, by data name. A channel is an
// asset (one object per path); listeners and dispatchers are components that scene data sets up.
//
// Every channel but StringEvent notifies the last registered listener first; StringEvent notifies in
// registration order. Texture and sound-clip channels carry a reference to the asset.
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/CallArg.h"
#include "engine/events/EventChannel.h"
#include "engine/events/EventDispatcherOf.h"
#include "engine/events/EventListenerOf.h"

namespace Events {

// --- channels
class BasicEvent final : public EventChannel<BasicEvent, std::monostate> {};
class BoolEvent final : public EventChannel<BoolEvent, bool> {};
class IntEvent final : public EventChannel<IntEvent, int> {};
class FloatEvent final : public EventChannel<FloatEvent, float> {};
class RectEvent final : public EventChannel<RectEvent, engine::Rect> {};
class StringEvent final : public EventChannel<StringEvent, std::string, NotifyOrder::FIRST_REGISTERED_FIRST> {};
class StringArrayEvent final : public EventChannel<StringArrayEvent, std::vector<std::string>> {};
class TextureEvent final : public EventChannel<TextureEvent, engine::Ref<engine::Asset>> {};
class VectorEvent final : public EventChannel<VectorEvent, glm::vec3> {};
class AudioClipEvent final : public EventChannel<AudioClipEvent, engine::Ref<engine::Asset>> {};

// --- listeners
class BasicEventListener final : public EventListenerOf<BasicEvent> {};
class BoolEventListener final : public EventListenerOf<BoolEvent> {};
class IntEventListener final : public EventListenerOf<IntEvent> {};
class FloatEventListener final : public EventListenerOf<FloatEvent> {};
class RectEventListener final : public EventListenerOf<RectEvent> {};
class StringEventListener final : public EventListenerOf<StringEvent> {};
class StringArrayEventListener final : public EventListenerOf<StringArrayEvent> {};
class TextureEventListener final : public EventListenerOf<TextureEvent> {};
class VectorEventListener final : public EventListenerOf<VectorEvent> {};
class AudioClipEventListener final : public EventListenerOf<AudioClipEvent> {};

// --- dispatchers (only these channels are raised from data)
class BasicEventDispatcher final : public EventDispatcherOf<BasicEvent> {};
class BoolEventDispatcher final : public EventDispatcherOf<BoolEvent> {};
class FloatEventDispatcher final : public EventDispatcherOf<FloatEvent> {};
class VectorEventDispatcher final : public EventDispatcherOf<VectorEvent> {};
class AudioClipEventDispatcher final : public EventDispatcherOf<AudioClipEvent> {};

}  // namespace Events
