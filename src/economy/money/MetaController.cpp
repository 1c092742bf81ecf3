/*
 * Keeps the balance in the save store and raises events when it changes or a payment is refused.
 * AddMoney rereads the balance through Money(), which refreshes `_money`, and SetMoney then
 * limits, stores and announces the sum.
 */
#include "economy/money/MetaController.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "platform/storage/PreferenceFlush.h"
#include "shell/persistence/OfflineData.h"

int32_t MetaController::Money() {
    _money = Tarvex::OfflineData(GetWorld()).GetInt(SAVE_MONEY, 0);
    return _money;
}

void MetaController::SetMoney(int64_t value, Write write) {
    // Compared with the balance last read by Money(); an equal value causes neither a write nor an
    // event.
    if (value == _money) return;
    // Limited while still 64 bits wide, so a large sum cannot wrap when narrowed; 30 - 50 = -20 is
    // stored as 0.
    const auto stored = static_cast<int32_t>(std::clamp<int64_t>(value, 0, MAX_MONEY));
    Tarvex::OfflineData(GetWorld()).SetInt(SAVE_MONEY, stored);
    if (engine::World* world = GetWorld(); world && write == Write::NOW) platform::FlushPreferences(*world);
    if (Events::BasicEvent* changed = MoneyChangeEvent.Get()) changed->Raise();
}

void MetaController::AddMoney(int64_t amount, Write write) { SetMoney(static_cast<int64_t>(Money()) + amount, write); }

void MetaController::NotEnoughMoney() {
    if (Events::BasicEvent* refused = OutofMoney.Get()) refused->Raise();
}

void MetaController::OnStart() {
    Money();
    StartTask(AnnounceBalance());
}

engine::Task MetaController::AnnounceBalance() {
    // The wait gives components starting in the same frame time to be ready for the first
    // announcement.
    co_await engine::NextFrame();
    if (Events::BasicEvent* changed = MoneyChangeEvent.Get()) changed->Raise();
}

void MetaController::Describe(engine::TypeBuilder& t) {
    t.Field<&MetaController::MoneyChangeEvent>("MoneyChangeEvent")
        .Field<&MetaController::OutofMoney>("OutofMoney")
        .Operation<&MetaController::NotEnoughMoney>("NotEnoughMoney");
}

ENGINE_REGISTER_COMPONENT(MetaController, "MetaController")
