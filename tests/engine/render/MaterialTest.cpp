/*
 * Loads materials from JSON through an AssetStore and checks their values, their error texts and
 * who is affected by a change. A loaded material is shared by the renderers that list it; Instance
 * and MeshRenderer::GetMaterial make separate copies that can be edited alone. When a file cannot
 * be used, Load returns null and fills the error string, so the pointer is checked before anything
 * is read from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ScratchFolder.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetStore.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// The World takes ownership of the store, so the returned pointer is good only while that World
// lives.
AssetStore* RenderData(World& world) {
    return world.AddSystem(std::make_unique<AssetStore>(GAME_TEST_DATA_DIR "/render"));
}

}  // namespace

TEST(Material, LoadsEveryKindOfValue) {
    World world;
    AssetStore* store = RenderData(world);
    std::string error;
    Material* face = store->Load<Material>("Materials/Face", &error);
    ASSERT_NE(face, nullptr) << error;
    EXPECT_EQ(face->shader, "Character/Face");
    EXPECT_EQ(face->GetTexture("_MainTex"), store->Load<Texture>("Textures/Checker")) << "textures come from the store";
    EXPECT_FLOAT_EQ(face->GetFloat("_Amount"), 0.25f);
    EXPECT_EQ(face->GetColor("_Color"), glm::vec4(1, 0.5f, 0, 1)) << "three channels: opaque";
    EXPECT_EQ(face->GetColor("_OutlineColor"), glm::vec4(0, 0, 0, 0.5f));
    EXPECT_TRUE(face->IsKeywordEnabled("ENABLE_OUTLINE"));
    EXPECT_FALSE(face->IsKeywordEnabled("ENABLE_DISSOLVE"));
    // The second argument is the fallback for a name the material lacks; a missing texture reads
    // as null.
    EXPECT_FLOAT_EQ(face->GetFloat("_Missing", 3), 3);
    EXPECT_EQ(face->GetTexture("_DissolveTex"), nullptr);
}

TEST(Material, LoadErrorsNameTheFileAndTheField) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder.Path() / "Textures");
    std::filesystem::copy_file(GAME_TEST_DATA_DIR "/render/Textures/Checker.png", folder.Path() / "Textures/Checker.png");
    // This file is found but its bytes cannot be decoded, which gives another message than a file
    // that is absent.
    std::ofstream(folder.Path() / "Textures/Broken.png") << "not a picture";
    struct Case {
        const char* json;
        const char* error;
    };
    // Messages lead from the file to the fault: a key follows a dot, and a place in a list,
    // counted from 0, stands in brackets, so "red" in [1, "red", 1] is _Color[1]. A texture's own
    // message is added at the end.
    const Case cases[] = {
        {"", "M.json: bad JSON: "},
        {"[]", "M.json: expected record"},
        {R"({"shadr": "x"})", "M.json: shadr: unknown field"},
        {R"({"shader": 3})", "M.json: shader: expected text, not number"},
        {R"({"floats": {"_Amount": "half"}})", "M.json: floats._Amount: expected number, not text"},
        {R"({"floats": [1]})", "M.json: floats: expected record, not list"},
        {R"({"colors": {"_Color": [1, 1]}})", "M.json: colors._Color: expected [r, g, b] or [r, g, b, a]"},
        {R"({"colors": {"_Color": [1, "red", 1]}})", "M.json: colors._Color[1]: expected number"},
        {R"({"keywords": ["A", 2]})", "M.json: keywords[1]: expected text"},
        {R"({"textures": {"_MainTex": "Textures/Nope"}})",
         "M.json: textures._MainTex: Textures/Nope: no image file (.png or .jpg)"},
        {R"({"textures": {"_MainTex": "Textures/Broken"}})",
         "M.json: textures._MainTex: Textures/Broken.png: not a PNG or JPEG image"},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before Load reads it. A new World and store for each case keep an earlier M.json from
        // being reused.
        std::ofstream(folder.Path() / "M.json", std::ios::trunc) << c.json;
        World world;
        auto* store = world.AddSystem(std::make_unique<AssetStore>(folder.Path()));
        std::string error;
        EXPECT_EQ(store->Load<Material>("M", &error), nullptr) << c.json;
        EXPECT_TRUE(error.starts_with(c.error)) << c.json << "\n  got: " << error;
    }
    World world;
    auto* store = world.AddSystem(std::make_unique<AssetStore>(folder.Path()));
    std::string error;
    EXPECT_EQ(store->Load<Material>("Absent", &error), nullptr);
    EXPECT_EQ(error, "Absent.json: file not found");
}

TEST(Material, InstanceChangesNeverReachTheOriginal) {
    World world;
    Material* shared = RenderData(world)->Load<Material>("Materials/Face");
    ASSERT_NE(shared, nullptr);
    // The caller owns the copy, which starts with the same values and keywords and points to the
    // same texture.
    std::unique_ptr<Material> copy = shared->Instance();
    EXPECT_EQ(copy->GetTexture("_MainTex"), shared->GetTexture("_MainTex"));
    EXPECT_TRUE(copy->IsKeywordEnabled("ENABLE_OUTLINE"));

    copy->SetFloat("_Amount", 1);
    copy->SetColor("_Color", glm::vec4(0));
    copy->SetTexture("_MainTex", nullptr);
    copy->EnableKeyword("ENABLE_DISSOLVE");
    copy->DisableKeyword("ENABLE_OUTLINE");
    EXPECT_FLOAT_EQ(shared->GetFloat("_Amount"), 0.25f);
    EXPECT_EQ(shared->GetColor("_Color"), glm::vec4(1, 0.5f, 0, 1));
    EXPECT_NE(shared->GetTexture("_MainTex"), nullptr);
    EXPECT_FALSE(shared->IsKeywordEnabled("ENABLE_DISSOLVE"));
    EXPECT_TRUE(shared->IsKeywordEnabled("ENABLE_OUTLINE"));
}

TEST(MeshRenderer, CopiesASharedMaterialOnceOnFirstAskAndLeavesOthersShared) {
    World world;
    Material* shared = RenderData(world)->Load<Material>("Materials/Face");
    ASSERT_NE(shared, nullptr);
    Scene* scene = world.CreateScene("Level");
    auto* hero = scene->CreateNode("Hero")->AddComponent<MeshRenderer>();
    auto* crowd = scene->CreateNode("Crowd")->AddComponent<MeshRenderer>();
    hero->materials = {shared, shared};
    crowd->materials = {shared};

    // Asking through GetMaterial is what makes the copy; GetSharedMaterial leaves the slot as it
    // is. Slot 0 now differs from slot 1, though both were given the same material.
    Material* own = hero->GetMaterial(0);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(hero->GetMaterial(0), own) << "the second ask returns the same copy";
    EXPECT_EQ(hero->GetSharedMaterial(1), shared) << "other slots stay shared until asked for";
    own->SetFloat("_Amount", 0.9f);
    EXPECT_FLOAT_EQ(crowd->GetSharedMaterial(0)->GetFloat("_Amount"), 0.25f);

    // Asks for all slots at once: slot 0 keeps the copy it has, and slot 1 gets its own now.
    const std::vector<Material*> all = hero->GetMaterials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], own);
    EXPECT_NE(all[1], shared);
    EXPECT_NE(all[1], own) << "each slot gets its own copy";

    // Index 2 is just past the two slots, so the list grows to three.
    hero->SetMaterial(2, shared);
    EXPECT_EQ(hero->MaterialCount(), 3);
    EXPECT_EQ(hero->GetSharedMaterial(2), shared) << "a material set from code is used as it is";
    EXPECT_EQ(hero->GetMaterial(5), nullptr);
    EXPECT_EQ(hero->GetMaterial(-1), nullptr);

    // A Ref turns null when its target dies, whereas the raw pointer own would be left dangling,
    // so only kept may be looked at after the tick.
    Ref<Material> kept = own;
    Destroy(hero->GetNode(), 0);
    world.Tick(0.02f);
    EXPECT_EQ(kept.Get(), nullptr) << "copies live as long as their renderer";
    EXPECT_NE(shared->GetTexture("_MainTex"), nullptr);
}
