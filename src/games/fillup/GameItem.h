#pragma once
// The item base of the fill-up mini-game: the boxes, the foam pieces and the dispenser, which the level
// controller (Game) registers, begins and ticks.
#include "framework/game/GameItem.h"

namespace FillUpGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace FillUpGame
