// The simple animated character: status triggers and the dissolve after a fall.
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "framework/characters/Character.h"

namespace CharactersTest {
namespace {

using Characters::CHARSTATUS;

// Puts one character with two materials, an animator and a display child into the scene. The tests
// set statuses or drop it, then let frames pass and read the animator, the materials and the node.
class CharacterTest : public CharacterFixture {
protected:
    void SetUp() override {
        node = scene->CreateNode("Zombie");
        // The node stays inactive while its parts are wired, so the character is first activated
        // with its renderer, animator, texture and display already set.
        node->SetActive(false);
        renderer = node->AddComponent<engine::MeshRenderer>();
        renderer->materials = {Load<engine::Material>("characters/Materials/Skin"),
                               Load<engine::Material>("characters/Materials/BodyNormal")};
        animator = node->AddComponent<engine::Animator>();
        animator->table = Load<engine::AnimationTable>("characters/Simple");
        character = node->AddComponent<Characters::Character>();
        character->meshRenderer = renderer;
        character->_anim = animator;
        character->dissolveTexture = Load<engine::Texture>("render/Textures/Checker");
        character->objDisplay = node->CreateChild("Display");
        node->SetActive(true);
        world.Tick(FRAME);
    }
    // Reads the second material, whose shared asset the dissolve test compares against. The
    // fallback of -1 lies outside the expected range of 0 to 1, so a missing value cannot pass for
    // 0.
    float Amount() const { return character->materials[1]->GetFloat("_Amount", -1); }

    engine::Node* node = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::Animator* animator = nullptr;
    Characters::Character* character = nullptr;
};

TEST_F(CharacterTest, EachStatusFiresItsTrigger) {
    // The rows share one character, so each starts in the state the row before left. ATTACK after
    // PAIN and DISAPPEAR after IDLE therefore expect the state to stay as it was.
    const struct {
        CHARSTATUS status;
        const char* state;
    } cases[] = {{CHARSTATUS::WALK, "Walk"},   {CHARSTATUS::RUN, "Run"},          {CHARSTATUS::PUSH, "Push"},
                 {CHARSTATUS::PAIN, "Pain"},   {CHARSTATUS::ATTACK, "Pain"},      {CHARSTATUS::IDLE, "Idle"},
                 {CHARSTATUS::DISAPPEAR, "Idle"}};
    for (const auto& c : cases) {
        character->SetStatus(c.status);
        world.Tick(FRAME);
        EXPECT_EQ(animator->CurrentStateName(), c.state) << static_cast<int>(c.status);
        EXPECT_EQ(character->_status, c.status);
    }
}

TEST_F(CharacterTest, AFallDissolvesTheCharacterOnItsOwnMaterialsAndRemovesIt) {
    ASSERT_EQ(character->materials.size(), 2u);
    engine::Material* shared = Load<engine::Material>("characters/Materials/BodyNormal");
    EXPECT_NE(character->materials[1].Get(), shared) << "the dissolve works on the renderer's copies";
    EXPECT_TRUE(character->materials[1]->IsKeywordEnabled("ENABLE_DISSOLVE"));
    EXPECT_EQ(character->materials[1]->GetTexture("_DissolveTex"), character->dissolveTexture.Get());
    EXPECT_EQ(Amount(), 0);

    character->OnFallIn(0.5f);
    // The second fall asks for a shorter delay. If it counted, the character would already be
    // disappearing at the check 0.4 s later.
    character->OnFallIn(0.1f);
    Run(0.4f);
    EXPECT_NE(character->_status, CHARSTATUS::DISAPPEAR) << "only the first fall counts";
    Run(0.2f);
    ASSERT_EQ(character->_status, CHARSTATUS::DISAPPEAR);
    // The delay of 0.5 s ended about 0.1 s ago, so the checks below fall roughly 0.5, 0.8, 1.1 and
    // 1.22 s into the dissolve.
    Run(0.4f);
    EXPECT_EQ(Amount(), 0) << "whole during the first half";
    Run(0.3f);
    EXPECT_GT(Amount(), 0.3f);
    EXPECT_LT(Amount(), 0.9f);
    EXPECT_FALSE(shared->HasProperty("_Amount"));

    // This handle reads false once the node is destroyed, so it can be tested safely after the
    // removal, when a plain pointer could not.
    engine::Ref<engine::Node> alive = node;
    engine::Node* display = character->objDisplay.Get();
    Run(0.3f);
    EXPECT_EQ(Amount(), 1);
    EXPECT_FALSE(display->ActiveSelf());
    EXPECT_TRUE(alive) << "removed a little after it vanished";
    Run(0.12f);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace CharactersTest
