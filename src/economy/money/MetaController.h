#pragma once
// The money balance: one integer in the save store under "SAVE_MONEY", never below 0 and never above
// the 32-bit maximum. Every payout and purchase goes through here. Sums are made in 64 bits and cut
// to that range, so no payout can wrap the balance round to a negative number or reset it to 0, and a
// change is written to the disk at once: a crash right after a payout keeps it. Only the level host's
// trickle of single units (several a second) is left to the frame loop's write a quarter second
// later, so play does not wait for the disk at every unit.
//
// One persistent component of the application scene for the whole run (Instance()).
#include <cstdint>
#include <limits>

#include "engine/core/Task.h"
#include "engine/events/Events.h"
#include "shell/singleton/Singletons.h"

namespace engine {
class TypeBuilder;
}

class MetaController : public Tarvex::Utilities::SingletonPersistent<MetaController> {
public:
    static constexpr const char* SAVE_MONEY = "SAVE_MONEY";
    static constexpr int SCOREMONEY = 400;  // worth of one scoring event inside a level
    static constexpr int32_t MAX_MONEY = std::numeric_limits<int32_t>::max();

    // --- scene data
    engine::Ref<Events::BasicEvent> MoneyChangeEvent;  // after every stored change of the balance
    engine::Ref<Events::BasicEvent> OutofMoney;        // a purchase was refused for lack of money

    // The stored balance (also remembered as the last value read).
    int32_t Money();
    enum class Write { NOW, WITH_THE_FRAME_LOOP };

    // Stores `value` cut to 0..MAX_MONEY, writes the save store to the disk (now, unless told to
    // leave it to the frame loop) and raises MoneyChangeEvent. Nothing happens when `value` equals
    // the last value read, so callers read the balance, then write the new sum.
    void SetMoney(int64_t value, Write write = Write::NOW);
    // Money() + amount in 64 bits, stored as SetMoney does.
    void AddMoney(int64_t amount, Write write = Write::NOW);
    void NotEnoughMoney();

    // Reads the balance and, a frame later, tells every counter to show it.
    void OnStart() override;
    static void Describe(engine::TypeBuilder& t);

private:
    engine::Task AnnounceBalance();

    int32_t _money = 0;
};
