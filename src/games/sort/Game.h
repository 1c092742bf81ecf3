#pragma once
// A queue of people waits in front of two toilets, one on the right and one on the left, each marked
// for boys, girls or animals. The person in front shows which toilet they need; the player swipes left
// or right to pick a side. A right choice sends the person off to that toilet and brings the next one
// forward; a wrong one shakes the screen and the choice is checked again two seconds later. The level
// is won when everybody has been sorted; it cannot be lost.
//
// One frame task drives it all: advance the queue, make the front person ready, wait for a side, give
// the player a second, check (right: walk off and advance; wrong: two seconds, check again), until the
// queue is empty; then "victory" and the win a second later.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "framework/game/Game.h"
#include "framework/game/GameItem.h"

namespace engine {
class Animator;
class Node;
class TypeBuilder;
struct PointerEventData;
}  // namespace engine
namespace Helpers {
class CameraShake;
}

namespace SortGame {

enum class TOILETTYPE { BOY = 0, GIRL = 1, ANIMAL = 2 };
const std::vector<std::pair<std::string, int>>& EnumNames(TOILETTYPE);
constexpr int TOILET_TYPES = 3;

// The fault of a sign (a toilet's or a bubble's) whose data lacks the renderer that shows it, named
// by its field, or a picture for each TOILETTYPE; empty when it has both.
std::string SignsFault(const char* rendererField, bool hasRenderer, const char* picturesField, size_t pictures);

// The toilets of a level.
struct LevelData {
    TOILETTYPE type1 = TOILETTYPE::BOY;   // the right toilet
    TOILETTYPE type2 = TOILETTYPE::GIRL;  // the left toilet

    static void Describe(engine::TypeBuilder& t);
};

class Game;
class CharacterItem;
class ToiletItem;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

class Game : public BaseGame::Game<Game, GameItem> {
public:
    // --- level data
    engine::Ref<engine::Animator> _charAnimator;  // "left", "right", and "victory" at the end
    engine::Ref<ToiletItem> toilet1;              // the right toilet
    engine::Ref<ToiletItem> toilet2;              // the left toilet
    LevelData _levelData;
    engine::Ref<engine::Node> tfPlayers;          // parent of the queue
    engine::Ref<Helpers::CameraShake> _shake;
    engine::Ref<engine::Node> objLeft, objRight;  // markers of the chosen side
    float WAITINGPOS = 1;         // local z of the front place
    float swipeDistance = 0.02f;  // world units a finger must travel for a swipe

    // --- state
    // The queue in node order under tfPlayers. Weak: a person destroyed outright leaves the queue.
    std::vector<engine::Ref<CharacterItem>> _listChars;
    float startZ = 0;
    int currentPos = 0;     // index of the front person
    // Swipes are taken: from a person's stepping up to their walking off, never while the queue moves.
    bool waitTurn = true;
    bool willWin = false;   // the queue is done; input is over
    int isRight = 0;        // the chosen side: 0 none yet, 1 right, -1 left

    int OpenRight() const { return isRight; }
    // Shows the side (1 right, -1 left); setting the side already chosen does nothing.
    void SetOpenRight(int side);
    // Whether the front person needs the toilet on the chosen side.
    bool OnCheckWin() const;
    // The front person, or null once the queue is done.
    CharacterItem* Front() const;

    // Touch handlers, wired to the level's touch surface; only the first finger counts.
    void OnTouch(const engine::PointerEventData* data);
    void OnDrag(const engine::PointerEventData* data);
    void OnTouchUp(const engine::PointerEventData* data);

    void OnCreate() override;
    void BeginGame(bool isRefresh) override;
    // Both toilets and the queue's parent.
    std::string DataFault() const override;

    static void Describe(engine::TypeBuilder& t);

private:
    bool TakesSwipe(const engine::PointerEventData* data) const;
    void Swipe(const engine::PointerEventData& data);
    void DropGone();
    engine::Task Queue();
    engine::Task Advance();
    engine::Task WalkOff(engine::Ref<CharacterItem> person, bool right);
};

}  // namespace SortGame
