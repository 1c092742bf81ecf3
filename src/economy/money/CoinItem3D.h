#pragma once
// A coin placed in a level: the first thing that touches its trigger collects it, once. It raises
// the coin channel with its worth (the level host adds that to the balance), leaves its pick-up
// effect behind in the level and is gone a moment later.
#include "engine/core/Component.h"
#include "engine/events/Events.h"

class CoinItem3D : public engine::Component {
public:
    static constexpr int COIN_VALUE = 5;
    static constexpr float DESTROY_DELAY = 0.1f;  // seconds

    // --- scene data
    engine::Ref<engine::Node> objEffect;   // hidden until collected, then left in the level
    engine::Ref<engine::Node> objDisplay;  // the coin as seen
    engine::Ref<Events::IntEvent> InGameCoinEvent;

    bool isCollect = false;

    void Collect();

    void OnCreate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override { Collect(); }
    static void Describe(engine::TypeBuilder& t);
};
