#pragma once
// The level host's money effects. A scoring event in a level (OnAddingMoneyEffect) pays the balance
// up one unit at a time with two small effects per unit; the pending amount is capped at one score's
// worth (MetaController::SCOREMONEY). A coin pick-up (OnAddCoins, from the coin channel) shows the
// coin badge, pays the coins half a second later, and drops pick-ups that arrive meanwhile.
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/scene/NodeTemplate.h"

class MoneyEffects : public engine::Component {
public:
    static constexpr float COIN_PAY_DELAY = 0.5f;   // seconds of game time
    static constexpr float COIN_BADGE_TIME = 1.2f;  // the badge stays this much longer
    static constexpr float EFFECT_LIFETIME = 2.0f;

    // --- scene data
    engine::Ref<engine::NodeTemplate> moneyEffectTemplate;
    engine::Ref<engine::Node> tfContainMoneyEffect;  // parent of the effects
    float deltaDistance = 200;  // canvas units: effects appear within this distance of the parent's centre
    engine::Ref<engine::Node> objCoinInGame;         // the coin badge

    // --- state
    int numAddMoneyEffect = 0;  // units still to be paid
    bool isAddMoneyEffect = false;
    bool isCointAnimation = false;
    int coinsOwed = 0;          // a pick-up waiting for its payment

    // One score's worth more to pay; the argument is not looked at.
    void OnAddingMoneyEffect(int num);
    void OnAddCoins(int coins);

    void OnDisable() override;
    static void Describe(engine::TypeBuilder& t);

private:
    engine::Task DelayAddMoneyEffect();
    engine::Task CoinPickUp(int coins);
    void SpawnMoneyEffect();
};
