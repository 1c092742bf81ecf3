#pragma once
// What a running mini-game may ask of the level host that loaded it. The host's component implements
// this and hands itself to the game (BaseGame::SetGameView) before it begins the game.

namespace BaseGame {

class GameHost {
public:
    virtual ~GameHost() = default;

    // Moves the level progress bar; fraction of the level done, 0 = empty, 1 (or more) = full.
    virtual void FillBar(float percentage) = 0;
    // Plays the money reward effect for one scoring event; the amount is not looked at.
    virtual void OnAddingMoneyEffect(int num) = 0;
    // Shows the counter "number/total".
    virtual void OnUpdateNumber(int number, int total) = 0;
    // Whether the host shows its HUD; a mini-game matches its own HUD to it.
    virtual bool IsHUDVisible() const = 0;
};

}  // namespace BaseGame
