/*
 * Handles the rating button: it plays the accept sound, sends the tracking event, asks StorePage
 * to open the store and closes the prompt. The prompt closes even when no page could be opened, as
 * Open's result is not read.
 */
#include "economy/prompts/RateView.h"

#include "audio/SoundSystem.h"
#include "economy/prompts/StorePage.h"
#include "engine/data/TypeRegistry.h"
#include "services/tracking/EventsDef.h"
#include "services/tracking/Tracking.h"

void RateView::OnRatingButtonPressed() {
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(ExSoundIDs::UI_ACCEPT);
    Tarvex::SDK::Tracking::Send(GetWorld(), Tarvex::SDK::EventsDef::PRESS_RATING);
    StorePage::Open(GetWorld());
    OnClose();
}

void RateView::Describe(engine::TypeBuilder& t) {
    UIView::Describe(t);
    t.Operation<&RateView::OnRatingButtonPressed>("OnRatingButtonPressed");
}

ENGINE_REGISTER_COMPONENT(RateView, "RateView")
