// The pieces of drawing that need no GPU: the art table and the sprites that name its roles, the
// atlas's packing, the letterbox, Arabic's joined forms and the primitive meshes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/AssetStore.h"
#include "engine/render/ArabicForms.h"
#include "engine/render/ArtTable.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Sprite.h"
#include "support/ScratchFolder.h"

using namespace engine;

namespace {

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

// Levels name roles; the game's own table gives every role a picture, and a picture file of the
// same path replaces the emoji.
TEST(ArtTable, SpritesNamingARoleTakeTheTablesEmojiUnlessAPictureFileExists) {
    World world;
    auto* store = world.AddSystem(std::make_unique<AssetStore>(GAME_DATA_DIR));
    std::string error;
    const ArtTable* table = store->Load<ArtTable>(ArtTable::PATH, &error);
    ASSERT_NE(table, nullptr) << error;
    EXPECT_TRUE(std::filesystem::exists(table->FontFile())) << table->FontFile();
    for (const char* role : {"Hero", "Girl", "Zombie", "Villain", "Poop", "Toilet", "Dog", "Bird", "Germ", "Coin",
                             "Gift", "Money", "Key", "Door"})
        EXPECT_NE(table->Find(role), nullptr) << role;

    const Sprite* hero = store->Load<Sprite>("Art/Hero", &error);
    ASSERT_NE(hero, nullptr) << error;
    EXPECT_EQ(hero->Emoji(), "\xF0\x9F\x9A\xB6\xE2\x80\x8D\xE2\x99\x82\xEF\xB8\x8F");  // 1F6B6 200D 2642 FE0F
    EXPECT_EQ(hero->EmojiFont(), table->FontFile());
    EXPECT_FLOAT_EQ(hero->WorldHeight(), 1.0f);
    EXPECT_TRUE(hero->FacesLeft());

    EXPECT_EQ(store->Load<Sprite>("Art/Nobody", &error), nullptr);
    EXPECT_EQ(error, "Art/Roles.json has no role \"Nobody\"");

    ScratchFolder folder;
    std::filesystem::create_directories(folder.Path() / "Art");
    std::filesystem::copy_file(GAME_DATA_DIR "/Art/Roles.json", folder.Path() / "Art/Roles.json");
    std::filesystem::copy_file(GAME_TEST_DATA_DIR "/render/Quadrants.png", folder.Path() / "Art/Hero.png");
    World painted;
    auto* paintedStore = painted.AddSystem(std::make_unique<AssetStore>(folder.Path()));
    const Sprite* drawn = paintedStore->Load<Sprite>("Art/Hero", &error);
    ASSERT_NE(drawn, nullptr) << error;
    EXPECT_EQ(drawn->ImageFile(), (folder.Path() / "Art/Hero.png").string());
    EXPECT_TRUE(drawn->Emoji().empty());
}

TEST(ArtTable, FaultsNameTheFileAndTheField) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"([])", "Art/Roles.json: expected record"},
        {R"({"roles": {}})", "Art/Roles.json: font: missing"},
        {R"({"font": "f.ttf", "colours": {}})", "Art/Roles.json: colours: unknown field"},
        {R"({"font": "f.ttf", "roles": {"Hero": {"emoji": "1F6B6 zz"}}})",
         "Art/Roles.json: roles.Hero.emoji: expected hexadecimal code points (\"1F9DF 200D 2642\")"},
        {R"({"font": "f.ttf", "roles": {"Hero": {"emoji": "D800"}}})",
         "Art/Roles.json: roles.Hero.emoji: expected hexadecimal code points (\"1F9DF 200D 2642\")"},
        {R"({"font": "f.ttf", "roles": {"Hero": {"emoji": "1F6B6", "height": 0}}})",
         "Art/Roles.json: roles.Hero.height: expected a number above 0"},
        {R"({"font": "f.ttf", "roles": {"Hero": {"emoji": "1F6B6", "size": 1}}})",
         "Art/Roles.json: roles.Hero.size: unknown field"},
        {R"({"font": "f.ttf", "roles": {"Hero": {"height": 1}}})", "Art/Roles.json: roles.Hero: no emoji"},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        WriteFile(folder.Path() / "Art/Roles.json", c.text);
        World world;
        auto* store = world.AddSystem(std::make_unique<AssetStore>(folder.Path()));
        std::string error;
        EXPECT_EQ(store->Load<ArtTable>(ArtTable::PATH, &error), nullptr) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // A level naming a role of a broken table fails to load with the same words.
        std::string spriteError;
        EXPECT_EQ(store->Load<Sprite>("Art/Hero", &spriteError), nullptr);
    }
}

// Every picture lands inside its page, clear of every other picture by the padding.
TEST(AtlasPacker, PlacesPicturesWithoutOverlapAndOpensPagesAsNeeded) {
    constexpr int PAGE = 256;
    constexpr int PAD = 4;
    AtlasPacker packer(PAGE, PAD);
    struct Placed {
        AtlasPacker::Place at;
        int w, h;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < 60; ++i) {
        const int w = 10 + (i * 37) % 90;
        const int h = 10 + (i * 53) % 70;
        AtlasPacker::Place at;
        ASSERT_TRUE(packer.Add(w, h, at));
        EXPECT_GE(at.x, PAD);
        EXPECT_GE(at.y, PAD);
        EXPECT_LE(at.x + w + PAD, PAGE);
        EXPECT_LE(at.y + h + PAD, PAGE);
        for (const Placed& other : placed) {
            if (other.at.page != at.page) continue;
            const bool apart = at.x + w + PAD <= other.at.x - PAD || other.at.x + other.w + PAD <= at.x - PAD ||
                               at.y + h + PAD <= other.at.y - PAD || other.at.y + other.h + PAD <= at.y - PAD;
            EXPECT_TRUE(apart) << "picture " << placed.size() << " overlaps another";
        }
        placed.push_back({at, w, h});
    }
    EXPECT_GT(packer.PageCount(), 1);
    AtlasPacker::Place at;
    EXPECT_FALSE(packer.Add(PAGE - 2 * PAD + 1, 10, at)) << "wider than a page with its padding";
    EXPECT_FALSE(packer.Add(0, 10, at));
}

TEST(Letterbox, KeepsThePicturesShapeInAnyWindow) {
    const struct {
        glm::ivec2 output;
        glm::ivec2 picture;  // PictureSizeFor
        Rect box;            // LetterboxViewport of that picture
    } cases[] = {
        {{540, 960}, {540, 960}, {0, 0, 540, 960}},    // a phone's shape: all of it
        {{900, 700}, {525, 700}, {187, 0, 525, 700}},  // wide: 3:4 with bars left and right
        {{300, 1000}, {300, 700}, {0, 150, 300, 700}}, // taller than the tallest phone: bars above and below
        {{1, 1}, {1, 1}, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PictureSizeFor(c.output), c.picture) << c.output.x << "x" << c.output.y;
        EXPECT_EQ(LetterboxViewport(glm::vec2(c.picture), glm::vec2(c.output)), c.box) << c.output.x << "x" << c.output.y;
    }
    // A picture of another shape than the output: centred, as large as fits.
    EXPECT_EQ(LetterboxViewport({540, 960}, {1080, 960}), (Rect{270, 0, 540, 960}));
}

// Texts come in display order (reversed); letters take the form of their place in the word.
TEST(ArabicForms, JoinsLettersOfTextsInDisplayOrder) {
    auto shaped = [](std::u32string reading) {
        std::vector<char32_t> display(reading.rbegin(), reading.rend());
        ArabicForms::ShapeDisplayOrder(display);
        return std::u32string(display.begin(), display.end());
    };
    auto reversed = [](std::u32string s) { return std::u32string(s.rbegin(), s.rend()); };
    // Seen, lam, alef, meem: seen initial, lam and alef become the final lam-alef, meem isolated (alef
    // joins nothing after it).
    EXPECT_EQ(shaped(U"\u0633\u0644\u0627\u0645"), reversed(U"\uFEB3\uFEFC\uFEE1"));
    // Beh, teh, beh: initial, medial, final.
    EXPECT_EQ(shaped(U"\u0628\u062A\u0628"), reversed(U"\uFE91\uFE98\uFE90"));
    // Dal joins only the letter before it, so the beh after it starts afresh.
    EXPECT_EQ(shaped(U"\u0628\u062F\u0628"), reversed(U"\uFE91\uFEAA\uFE8F"));
    // A vowel mark between two letters does not break their join; a space does.
    EXPECT_EQ(shaped(U"\u0628\u064E\u0628 \u0628"), reversed(U"\uFE91\u064E\uFE90 \uFE8F"));
    // Latin text and placeholders pass untouched.
    EXPECT_EQ(shaped(U"x {0}!"), reversed(U"x {0}!"));
}

TEST(Mesh, PrimitivesAreClosedTriangleListsWithUnitNormals) {
    for (PrimitiveShape shape : {PrimitiveShape::BOX, PrimitiveShape::SPHERE, PrimitiveShape::CAPSULE,
                                 PrimitiveShape::CYLINDER, PrimitiveShape::PLANE, PrimitiveShape::CONE}) {
        const auto mesh = Mesh::Primitive(shape);
        ASSERT_NE(mesh, nullptr);
        EXPECT_GT(mesh->indices.size(), 0u);
        EXPECT_EQ(mesh->indices.size() % 3, 0u);
        glm::vec3 low(1e9f), high(-1e9f);
        for (const Mesh::Vertex& v : mesh->vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        for (std::uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
        const glm::vec3 extent = high - low;
        switch (shape) {
            case PrimitiveShape::PLANE: EXPECT_EQ(extent, glm::vec3(10, 0, 10)); break;
            case PrimitiveShape::CAPSULE:
            case PrimitiveShape::CYLINDER:
                EXPECT_NEAR(extent.x, 1, 1e-3f);
                EXPECT_NEAR(extent.y, 2, 1e-3f);
                break;
            case PrimitiveShape::CONE: EXPECT_NEAR(extent.z, 1, 1e-3f); break;
            default:
                EXPECT_NEAR(extent.x, 1, 1e-3f);
                EXPECT_NEAR(extent.y, 1, 1e-3f);
                EXPECT_NEAR(extent.z, 1, 1e-3f);
        }
    }
    EXPECT_EQ(Mesh::Primitive(PrimitiveShape::NONE), nullptr);
}
