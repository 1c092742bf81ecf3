#pragma once
// The item base of the toilet-roll runner: the roll itself, which its Game registers and ticks.
#include "framework/game/GameItem.h"

namespace RollGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace RollGame
