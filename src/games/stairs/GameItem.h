#pragma once
// The item base of the poop-jet stairs: the duck's character and the food on the course, which the
// level controller (Game) registers, begins and ticks.
#include "framework/game/GameItem.h"

namespace StairPoop {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace StairPoop
