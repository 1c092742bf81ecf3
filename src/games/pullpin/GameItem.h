#pragma once
// The item base of the pull-the-pin mini-game: pins, characters, ropes and everything else the level
// controller (Game) registers, begins and ticks.
#include "framework/game/GameItem.h"

namespace PullThePinGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace PullThePinGame
