/*
 * Runs the update prompt: loading it fills the cross-promotion slot, and its button plays a sound,
 * sends the tracking event and opens the store page.
 */
#include "economy/prompts/UpdateView.h"

#include "audio/SoundSystem.h"
#include "economy/prompts/StorePage.h"
#include "engine/data/TypeRegistry.h"
#include "services/tracking/EventsDef.h"
#include "services/tracking/Tracking.h"
#include "services/xpromo/CrossPromo.h"
#include "services/xpromo/CrossPromoButton.h"
#include "shell/view/UIManager.h"

void UpdateView::OnLoaded() {
    UIView::OnLoaded();
    if (Tarvex::CrossPromo* promo = Tarvex::CrossPromo::Instance()) {
        const UIManager* ui = UIManager::Instance();
        // The slot is told whether the overlay layer is empty; without a UIManager it is told no.
        promo->UpdateButton(crossPromoButton.Get(), ui && ui->IsLayerEmpty(UILayer::OVERLAY));
    }
}

void UpdateView::OnUpdateButtonPressed() {
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(ExSoundIDs::UI_ACCEPT);
    Tarvex::SDK::Tracking::Send(GetWorld(), Tarvex::SDK::EventsDef::PRESS_UPDATE_GAME);
    // Unlike the rating prompt, this one does not close itself here, so it is still up when the
    // player comes back.
    StorePage::Open(GetWorld());
}

void UpdateView::Describe(engine::TypeBuilder& t) {
    UIView::Describe(t);
    t.Field<&UpdateView::crossPromoButton>("crossPromoButton")
        .Operation<&UpdateView::OnUpdateButtonPressed>("OnUpdateButtonPressed");
}

ENGINE_REGISTER_COMPONENT(UpdateView, "UpdateView")
