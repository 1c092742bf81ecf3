#pragma once
// The item base of the bird poop game: the flyer, the people below and the poops, which the level
// controller (Game) registers, begins and ticks.
#include "framework/game/GameItem.h"

namespace BirdPoopGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace BirdPoopGame
