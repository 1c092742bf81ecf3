/*
 * Raises the language-changed channel, through which the subscribed callbacks are run.
 */
#include "localization/EventListener.h"

#include "engine/data/TypeRegistry.h"

namespace Events {

void EventListener::DispatchLanguageChanged() { LanguageChangedEvents.Raise(); }

}  // namespace Events

ENGINE_REGISTER_COMPONENT(Events::EventListener, "EventListener")
