#pragma once
// The rules of a pee level: a dog walks up the street (world +z) past spots to pee on. The first press
// starts the walk; from then on a finger down stops the dog and makes it pee, lifting it lets the dog
// walk on. A spot peed on fills for its own time, even after the dog has gone, and pays out when full.
// The level is won a second after the dog has walked out of the last spot; it cannot be lost.
//
// The dog walks only while its animator plays the "Walk" state: it stands through the first spot's
// hint ("idle") and the "pee" and "peeDone" clips.
#include <string>

#include "engine/core/Object.h"
#include "framework/game/Game.h"
#include "games/pee/GameItem.h"

namespace engine {
class Animator;
class TypeBuilder;
}  // namespace engine

namespace Characters {
class Emoji;
}

namespace PeeSimulator {

class PeeItem;

class Game : public BaseGame::Game<Game, GameItem> {
public:
    static constexpr float normalRot = 93;  // the stream's turn about y toward a spot with isFlip
    static constexpr float flipRot = 273;   // and toward one without

    // --- level data
    engine::Ref<engine::Animator> _animDog;  // triggers "walk", "pee", "peeDone", "idle"; state "Walk"
    engine::Ref<engine::Node> tfMove;        // moved forward while the dog walks
    engine::Ref<engine::Node> objPee;        // the stream, shown while peeing
    engine::Ref<Characters::Emoji> _emoji;   // may be absent: the dog's face bubble
    float speed = 3.5f;                      // units per second
    bool isShowTutorial = true;              // the hint is still to be shown at the first spot
    bool isFlip = false;                     // the side of the current spot
    engine::Ref<engine::Node> objTutorial;   // may be absent: the hint

    // --- state
    bool _isStart = false;
    bool _isMove = false;
    bool _isPee = false;
    engine::Ref<PeeItem> _currentPeeItem;  // the spot the dog stands in

    bool IsGameStart() const { return _isStart; }
    // Setting it true starts the walk ("walk").
    void SetGameStart(bool start);
    bool IsMove() const { return _isMove; }
    // true: the stream stops and the dog walks on; false: the dog stands and pees on the spot it is in.
    void SetMove(bool move);

    // The dog entered or left a spot.
    void OnItem(PeeItem& spot);
    void OnExitItem(PeeItem& spot);
    // A spot filled up: the money effect and a happy face.
    void OnComplete();

    void OnCreate() override;
    void OnDestroy() override;
    void UpdateGame(float dt) override;
    std::string DataFault() const override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace PeeSimulator
