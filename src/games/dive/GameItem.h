#pragma once
// The item base of the dive game; the game itself is its only item-bearing class (the divers and the
// target are plain components).
#include "framework/game/GameItem.h"

namespace DiveGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace DiveGame
