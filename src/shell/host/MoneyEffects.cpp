/*
 * Turns scores and coin pick-ups into balance payments with something to see. Scores add to a
 * pending count that a single task pays off unit by unit, while a pick-up runs a separate task
 * with one delayed payment. Both tasks keep what they still owe in fields, so that OnDisable can
 * settle the debt when it cuts them short.
 */
#include "shell/host/MoneyEffects.h"

#include <algorithm>

#include "audio/HapticFeedback.h"
#include "audio/SoundSystem.h"
#include "economy/money/MetaController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UIRect.h"

void MoneyEffects::OnAddingMoneyEffect(int) {
    numAddMoneyEffect += MetaController::SCOREMONEY;
    // A running task picks up the raised count by itself; a second one would pay the same count in
    // parallel.
    if (isAddMoneyEffect) return;
    isAddMoneyEffect = true;
    StartTask(DelayAddMoneyEffect());
}

engine::Task MoneyEffects::DelayAddMoneyEffect() {
    while (numAddMoneyEffect > 0) {
        co_await engine::Seconds(Rand().Range(0.02f, 0.1f));
        // The cap is applied here, not when the score arrives: two quick scores raise the count to
        // twice SCOREMONEY, and the next pass cuts it back to one.
        if (numAddMoneyEffect > MetaController::SCOREMONEY) numAddMoneyEffect = MetaController::SCOREMONEY;
        SpawnMoneyEffect();
        co_await engine::Seconds(Rand().Range(0.02f, 0.1f));
        SpawnMoneyEffect();
        // The unit leaves the count before it is paid, so a payment already made is no longer
        // counted as owed.
        --numAddMoneyEffect;
        if (MetaController* meta = MetaController::Instance()) meta->AddMoney(1, MetaController::Write::WITH_THE_FRAME_LOOP);
    }
    isAddMoneyEffect = false;
}

void MoneyEffects::SpawnMoneyEffect() {
    engine::NodeTemplate* effect = moneyEffectTemplate.Get();
    engine::Node* parent = tfContainMoneyEffect.Get();
    // Without a template or parent only the picture is skipped; the caller still pays.
    if (!effect || !parent) return;
    std::string error;
    engine::Node* node = engine::Instantiate(*GetWorld(), *effect, parent, &error);
    if (!node) {
        engine::LogError("MoneyEffects: " + error);
        return;
    }
    // Each axis is drawn separately, so the default of 200 gives offsets from -200 to 200 on each.
    // A UI node uses only x and y.
    const glm::vec3 at(Rand().Range(-deltaDistance, deltaDistance), Rand().Range(-deltaDistance, deltaDistance),
                       Rand().Range(-deltaDistance, deltaDistance));
    if (engine::UIRect* rect = node->GetComponent<engine::UIRect>()) rect->SetAnchoredPosition({at.x, at.y});
    else node->SetLocalPosition(at);
    engine::Destroy(node, EFFECT_LIFETIME);
}

void MoneyEffects::OnAddCoins(int coins) {
    if (isCointAnimation) return;
    isCointAnimation = true;
    // Noted before the task starts, so the coins are paid even if the component is disabled during
    // the delay.
    coinsOwed = coins;
    StartTask(CoinPickUp(coins));
}

engine::Task MoneyEffects::CoinPickUp(int coins) {
    if (engine::Node* badge = objCoinInGame.Get()) badge->SetActive(true);
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactMedium);
    if (SoundSystem* sound = SoundSystem::Instance())
        sound->PlayRandomSFX(ExSoundIDs::SFX_COLLECT_ITEM_1, ExSoundIDs::SFX_COLLECT_ITEM_4);
    co_await engine::Seconds(COIN_PAY_DELAY);
    // Cleared before paying; from here on OnDisable has only the badge to hide.
    coinsOwed = 0;
    if (MetaController* meta = MetaController::Instance()) meta->AddMoney(coins);
    co_await engine::Seconds(COIN_BADGE_TIME);
    if (engine::Node* badge = objCoinInGame.Get()) badge->SetActive(false);
    isCointAnimation = false;
}

// Uses the same cap as the task: with 3 units pending, within the cap, and a pick-up of 50 unpaid,
// it pays 53 at once.
void MoneyEffects::OnDisable() {
    // The tasks stop with the component: what they still owed is paid now, without the effects.
    const int64_t owed = std::min(numAddMoneyEffect, MetaController::SCOREMONEY) + static_cast<int64_t>(coinsOwed);
    if (MetaController* meta = MetaController::Instance(); meta && owed > 0) meta->AddMoney(owed);
    if (engine::Node* badge = objCoinInGame.Get()) badge->SetActive(false);
    numAddMoneyEffect = coinsOwed = 0;
    isAddMoneyEffect = isCointAnimation = false;
}

void MoneyEffects::Describe(engine::TypeBuilder& t) {
    t.Field<&MoneyEffects::moneyEffectTemplate>("moneyEffectTemplate")
        .Field<&MoneyEffects::tfContainMoneyEffect>("tfContainMoneyEffect")
        .Field<&MoneyEffects::deltaDistance>("deltaDistance")
        .Field<&MoneyEffects::objCoinInGame>("objCoinInGame")
        .Operation<&MoneyEffects::OnAddingMoneyEffect>("OnAddingMoneyEffect")
        .Operation<&MoneyEffects::OnAddCoins>("OnAddCoins");
}

ENGINE_REGISTER_COMPONENT(MoneyEffects, "MoneyEffects")
