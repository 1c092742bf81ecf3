#pragma once
// The things in a level that take part in the game loop. Each mini-game X declares
//   class GameItem : public BaseGame::GameItem<Game, GameItem> {};
// and derives every item kind from X::GameItem. Items get no game-loop ticks from the engine: their
// UpdateGame/FixedUpdateGame/LateUpdateGame run only when their game ticks them (Game.h). They may
// still have engine contact handlers of their own.
#include "engine/core/World.h"

namespace engine {
class TypeBuilder;
}

namespace BaseGame {

// Common non-generic base of all items; lets code ask "is this an item" without knowing the game.
class BaseGameItem : public engine::Component {
public:
    // Items carry no data of their own; item kinds chain their Describe to this one.
    static void Describe(engine::TypeBuilder&) {}
};

// P: the mini-game's Game class; C: its GameItem class.
template <class P, class C>
class GameItem : public BaseGameItem {
public:
    // The game this item is registered with; null when not registered (or the game is gone).
    engine::Ref<P> game;
    // Marked for removal; the game collects the item on its next frame tick.
    bool isDeleted = false;

    void SetGame(P* value) { game = value; }
    // Ends the game through it; an unregistered item does nothing.
    void SetWin() {
        if (P* g = game.Get()) g->SetWin();
    }
    void SetLose() {
        if (P* g = game.Get()) g->SetLose();
    }
    // True for an unregistered item, so item code that stops once the game ended also stays still
    // when it never joined one.
    bool HasEnd() const {
        P* g = game.Get();
        return g ? g->HasEnd() : true;
    }
    // Safe from inside any tick: the node goes when the game collects the item.
    void Delete() { isDeleted = true; }
    bool IsDeleted() const { return isDeleted; }
    // Destroys the item's node (at the end of the frame), only once it is marked deleted.
    void Destroy() {
        if (isDeleted) engine::Destroy(GetNode());
    }

    // --- hooks the game calls; overrides call the base version first
    // On registration with a game: clears the deletion mark.
    virtual void BeginGame() { isDeleted = false; }
    // When the game collects the deleted item; game is already null here.
    virtual void EndGame() {}
    virtual void UpdateGame(float dt) {}
    virtual void FixedUpdateGame(float dt) {}
    virtual void LateUpdateGame(float dt) {}
};

}  // namespace BaseGame
