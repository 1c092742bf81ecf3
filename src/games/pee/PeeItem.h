#pragma once
// One spot to pee on (a tree, a post): a trigger the dog walks through. Peed on once, it fills for
// timeDone seconds whatever the dog does next, then shows its win objects and pays out. Walking out
// of the last spot (isEndBlock) wins the level a second later.
#include <vector>

#include "engine/core/Object.h"
#include "games/pee/GameItem.h"

namespace engine {
class Collider3D;
class TextLabel;
class TypeBuilder;
}  // namespace engine

namespace PeeSimulator {

class PeeItem : public GameItem {
public:
    static constexpr float WIN_DELAY = 1;  // seconds from leaving the last spot to the win

    // --- level data
    engine::Ref<engine::Node> objLoading;                // the fill display, shown while filling
    std::vector<engine::Ref<engine::Node>> winObject;    // shown once full
    std::vector<engine::Ref<engine::Node>> startObject;  // shown until full
    engine::Ref<engine::Node> tfMoving;                  // the fill bar, scaled in y by the fill
    float timeDone = 1;                                  // seconds of filling
    bool isEndBlock = false;
    bool isFlip = false;  // the spot's side
    engine::Ref<engine::TextLabel> txtPercent;  // may be absent: the fill in percent

    // --- state
    bool _isPeeOnMe = false;
    float currentTime = 0;
    bool isWin = false;
    float winCountdown = -1;  // seconds left before the level's win; < 0: not started

    bool IsDone() const { return isWin; }
    void OnPeeOnMe(bool isPee);

    void OnCreate() override;
    void UpdateGame(float dt) override;
    void OnTriggerEnter3D(engine::Collider3D& other) override;
    void OnTriggerExit3D(engine::Collider3D& other) override;

    static void Describe(engine::TypeBuilder& t);

private:
    void OnWin();
    void SetText(const char* text);
    static bool IsDog(const engine::Collider3D& other);
};

}  // namespace PeeSimulator
