#pragma once
// A world with the test data store and one level scene, for the character components' tests.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimationTable.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"

namespace CharactersTest {

constexpr float FRAME = 0.02f;

class CharacterFixture : public testing::Test {
protected:
    template <class T>
    T* Load(const std::string& path) {
        std::string error;
        T* asset = store->Load<T>(path, &error);
        EXPECT_NE(asset, nullptr) << path << ": " << error;
        return asset;
    }
    // An animator on `node` playing the bubble table (triggers "show" and "hide").
    engine::Animator* BubbleAnimator(engine::Node* node) {
        auto* animator = node->AddComponent<engine::Animator>();
        animator->table = Load<engine::AnimationTable>("characters/Bubble");
        return animator;
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += FRAME) world.Tick(FRAME);
    }

    engine::World world;
    engine::AssetStore* store = world.AddSystem(std::make_unique<engine::AssetStore>(GAME_TEST_DATA_DIR));
    engine::Scene* scene = world.CreateScene("Level");
};

}  // namespace CharactersTest
