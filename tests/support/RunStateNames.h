#pragma once
// Run states by name in failure messages.
#include <ostream>

#include "framework/game/BaseGame.h"

namespace BaseGame {
inline void PrintTo(BaseGame::RunState state, std::ostream* out) {
    static const char* const NAMES[] = {"IDLE", "RUNNING", "WIN", "LOSE", "PAUSE"};
    const int index = static_cast<int>(state) + 2;
    *out << (index >= 0 && index < 5 ? NAMES[index] : "?");
}
}  // namespace BaseGame
