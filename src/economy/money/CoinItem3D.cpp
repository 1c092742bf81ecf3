/*
 * A touch runs Collect, which announces the coin's worth, swaps the visible coin for its effect
 * and schedules the node's removal.
 */
#include "economy/money/CoinItem3D.h"

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"

void CoinItem3D::OnCreate() {
    if (engine::Node* effect = objEffect.Get()) effect->SetActive(false);
}

void CoinItem3D::Collect() {
    // The node stays for 0.1 seconds after the pick-up, and another touch in that time must not
    // pay again.
    if (isCollect) return;
    isCollect = true;
    if (Events::IntEvent* coins = InGameCoinEvent.Get()) coins->Raise(COIN_VALUE);
    if (engine::Node* effect = objEffect.Get()) {
        effect->SetActive(true);
        effect->SetParent(GetNode()->Parent(), true);  // outlives the coin
    }
    if (engine::Node* display = objDisplay.Get()) display->SetActive(false);
    engine::Destroy(GetNode(), DESTROY_DELAY);
}

void CoinItem3D::Describe(engine::TypeBuilder& t) {
    t.Field<&CoinItem3D::objEffect>("objEffect")
        .Field<&CoinItem3D::objDisplay>("objDisplay")
        .Field<&CoinItem3D::InGameCoinEvent>("InGameCoinEvent")
        .Operation<&CoinItem3D::Collect>("Collect");
}

ENGINE_REGISTER_COMPONENT(CoinItem3D, "CoinItem3D")
