/*
 * Pairs the subscription made at start with its removal at destruction; the stored token tells
 * whether there is one to remove.
 */
#include "localization/LanguageFollower.h"

#include "localization/EventListener.h"

void LanguageFollower::OnStart() {
    if (auto* hub = Events::EventListener::Instance()) subscription = hub->Subscribe([this] { Refresh(); });
}

void LanguageFollower::OnDestroy() {
    if (subscription == 0) return;
    if (auto* hub = Events::EventListener::Instance()) hub->Unsubscribe(subscription);
    subscription = 0;
}
