#pragma once
// A BaseGame that keeps a registry of its items and ticks them. Each mini-game X declares
//   class Game : public BaseGame::Game<Game, GameItem> { ... };
// P is that Game class, C the mini-game's GameItem class. Being a template, every mini-game registers
// its own concrete types with ENGINE_REGISTER_COMPONENT. Inside a mini-game's class the name BaseGame
// means the base class, not the namespace, so overrides reach this class as GameBase.
//
// The item tick runs every frame over every item, so it compacts the list in place and allocates
// nothing. Items are collected inside the tick, never at the moment they are marked, so an item may
// mark itself or others deleted from inside its own tick.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/World.h"
#include "framework/game/BaseGame.h"
#include "framework/game/GameItem.h"

namespace BaseGame {

template <class P, class C>
class Game : public BaseGame {
public:
    using GameBase = Game;

    // Registered items in registration order; empty from construction, freed with the game. Weak
    // handles: an item whose node was destroyed directly reads null, is never touched again and is
    // dropped by the next UpdateGame.
    std::vector<engine::Ref<C>> gameItems;
    // Level data (default true): BeginGame registers every active C in the loaded scenes.
    bool autoAddItems = true;

    // Registers the item with this game and begins it (clearing a deletion mark). An item already in
    // the list is begun again but not added twice. Items added during a tick are first ticked on the
    // next frame.
    void AddObject(C* item);
    // Takes the item out without ending it or destroying its node.
    void RemoveObject(C* item);

    // RUNNING, then the automatic registration; the base version (frame time) is not called. An item
    // that an earlier item's BeginGame already registered (a spawner's villain) is not begun again.
    void BeginGame(bool isRefresh) override;
    // Collects the items marked deleted (unregister, EndGame, node destroyed), ticks the others.
    void UpdateGame(float dt) override;
    void FixedUpdateGame(float dt) override;
    void LateUpdateGame(float dt) override;
    // Destroys the nodes of the items marked deleted; the list stays as it is, never ticked again.
    void Cleanup() override;

    // A template over the builder (engine::TypeBuilder) only so that this header needs no reflection
    // include; mini-games call it as GameBase::Describe(t).
    template <class Builder>
    static void Describe(Builder& t) {
        BaseGame::Describe(t);
        t.template Field<&Game::autoAddItems>("autoAddItems");
    }

private:
    // Item hooks may call RemoveObject while a pass walks the list; shifting the list under the pass
    // would skip items or read past its end, so inside a pass the entry is only cleared.
    struct PassScope {
        explicit PassScope(int& depth) : depth(depth) { ++depth; }
        ~PassScope() { --depth; }
        int& depth;
    };
    template <class F>
    void ForEachLiveItem(F&& visit);

    int passDepth = 0;
};

// ---------------------------------------------------------------- implementation

template <class P, class C>
void Game<P, C>::AddObject(C* item) {
    if (!item) return;
    item->SetGame(static_cast<P*>(this));
    item->BeginGame();
    const engine::Ref<C> ref(item);
    if (std::find(gameItems.begin(), gameItems.end(), ref) == gameItems.end()) gameItems.push_back(ref);
}

template <class P, class C>
void Game<P, C>::RemoveObject(C* item) {
    if (!item) return;
    item->SetGame(nullptr);
    auto it = std::find(gameItems.begin(), gameItems.end(), engine::Ref<C>(item));
    if (it == gameItems.end()) return;
    if (passDepth > 0) it->Reset();
    else gameItems.erase(it);
}

template <class P, class C>
void Game<P, C>::BeginGame(bool isRefresh) {
    runState = RunState::RUNNING;
    if (!autoAddItems) return;
    engine::World* world = GetWorld();
    if (!world) return;
    std::vector<C*> found;
    world->FindComponents<C>(found);
    for (C* item : found)
        if (item->game.Get() != static_cast<P*>(this)) AddObject(item);
}

template <class P, class C>
void Game<P, C>::UpdateGame(float dt) {
    if (runState == RunState::PAUSE) return;
    const size_t n = gameItems.size();
    if (n < 1) return;
    PassScope scope(passDepth);
    // Entries [0, w) are kept, [w, i) are cleared, [i, n) are still to visit, [n, ...) were added
    // during this pass. Clearing the slots left behind keeps RemoveObject and AddObject from finding
    // a stale copy of an item.
    size_t w = 0;
    for (size_t i = 0; i < n; ++i) {
        C* item = gameItems[i].Get();
        if (!item) continue;
        if (item->IsDeleted()) {
            gameItems[i].Reset();
            item->SetGame(nullptr);
            item->EndGame();
            item->Destroy();
            continue;
        }
        item->UpdateGame(dt);
        if (!gameItems[i].IsSet()) continue;  // it took itself out of the game during its tick
        if (w != i) {
            gameItems[w] = gameItems[i];
            gameItems[i].Reset();
        }
        ++w;
    }
    if (w < n) gameItems.erase(gameItems.begin() + static_cast<std::ptrdiff_t>(w),
                               gameItems.begin() + static_cast<std::ptrdiff_t>(n));
}

template <class P, class C>
template <class F>
void Game<P, C>::ForEachLiveItem(F&& visit) {
    PassScope scope(passDepth);
    const size_t n = gameItems.size();
    for (size_t i = 0; i < n; ++i)
        if (C* item = gameItems[i].Get()) visit(*item);
}

template <class P, class C>
void Game<P, C>::FixedUpdateGame(float dt) {
    if (runState == RunState::PAUSE) return;
    ForEachLiveItem([dt](C& item) {
        if (!item.IsDeleted()) item.FixedUpdateGame(dt);
    });
}

template <class P, class C>
void Game<P, C>::LateUpdateGame(float dt) {
    if (runState == RunState::PAUSE) return;
    ForEachLiveItem([dt](C& item) {
        if (!item.IsDeleted()) item.LateUpdateGame(dt);
    });
}

template <class P, class C>
void Game<P, C>::Cleanup() {
    ForEachLiveItem([](C& item) { item.Destroy(); });
}

}  // namespace BaseGame
