#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/render/SdlSceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"

using namespace engine;

namespace {

constexpr int WIDTH = 108;
constexpr int HEIGHT = 192;

// A software renderer on a phone-shaped surface, a tenth of the reference resolution. The camera sees
// 10 world units from bottom to top, so a world unit is 19.2 pixels and the world origin is the
// surface's centre.
class SceneRendering : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        world.AddSystem(std::make_unique<Screen>(WIDTH, HEIGHT));
        scene = world.CreateScene("Level");
        Node* eye = scene->CreateNode("Camera");
        eye->SetLocalPosition({0, 0, -10});
        auto* camera = eye->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->isMain = true;
        camera->backgroundColor = {0, 0, 0, 1};
    }

    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    SpriteRenderer* AddSprite(const char* name, glm::vec3 position, glm::vec4 color, int sortingOrder) {
        Node* node = scene->CreateNode(name);
        node->SetLocalPosition(position);
        node->SetLocalScale({2, 2, 1});
        auto* sprite = node->AddComponent<SpriteRenderer>();
        sprite->color = color;
        sprite->sortingOrder = sortingOrder;
        return sprite;
    }

    // Draws the world and keeps what the surface then shows for PixelAt.
    void DrawWith(SdlSceneRenderer& drawer) {
        drawer.Draw(world);
        shown.assign(WIDTH * HEIGHT, 0);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shown.data(), WIDTH * 4);
    }

    // x from the left, y from the TOP of the surface, as SDL reads it.
    SDL_Color PixelAt(int x, int y) const {
        SDL_Color c;
        SDL_GetRGBA(shown[y * WIDTH + x], surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    void ExpectColor(int x, int y, SDL_Color expected, const char* what) {
        const SDL_Color c = PixelAt(x, y);
        EXPECT_TRUE(c.r == expected.r && c.g == expected.g && c.b == expected.b)
            << what << " at (" << x << ", " << y << ") is " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    World world;
    Scene* scene = nullptr;
    std::vector<std::uint32_t> shown;
};

constexpr SDL_Color BLACK{0, 0, 0, 255};
constexpr SDL_Color RED{255, 0, 0, 255};
constexpr SDL_Color GREEN{0, 255, 0, 255};
constexpr SDL_Color BLUE{0, 0, 255, 255};
constexpr SDL_Color WHITE{255, 255, 255, 255};
constexpr SDL_Color CYAN{0, 255, 255, 255};
constexpr SDL_Color YELLOW{255, 255, 0, 255};

}  // namespace

// Red sorts above green although green comes later in the scene and nearer the camera; the upper
// world half is the upper part of the surface; the inactive sprite leaves the background showing.
// Below, two sprites of one sorting order overlap: the nearer one covers the farther whatever their
// scene order. The canvas image pinned to the bottom left corner lands in the last rows.
TEST_F(SceneRendering, DrawsSpritesBySortingOrderThenDepthAndTheCanvasOnTop) {
    AddSprite("Red", {0, 2, 0}, {1, 0, 0, 1}, 1);
    AddSprite("Green", {1, 2, -1}, {0, 1, 0, 1}, 0);  // overlaps red on its right
    AddSprite("Hidden", {-1.5f, -3, 0}, {0, 0, 1, 1}, 5)->GetNode()->SetActive(false);
    AddSprite("Near", {1.5f, -2, -1}, {1, 1, 1, 1}, 0);
    AddSprite("Far", {1.5f, -2, 1}, {0, 0, 1, 1}, 0);
    // A character turned to walk sideways keeps showing its picture rather than its edge.
    AddSprite("Sideways", {-1.5f, 4, 0}, {1, 1, 0, 1}, 0)->GetNode()->SetLocalEulerAngles({0, 90, 0});

    Node* ui = world.CreateScene("UI")->CreateNode("Canvas");
    ui->AddComponent<Canvas>();  // 1080 x 1920 reference: one canvas unit is a tenth of a pixel
    auto* corner = ui->CreateChild("Corner")->AddComponent<UIRect>();
    corner->anchorMin = corner->anchorMax = corner->pivot = {0, 0};
    corner->sizeDelta = {200, 200};
    corner->GetNode()->AddComponent<Image>()->color = {0, 1, 1, 1};

    SdlSceneRenderer drawer(renderer);
    DrawWith(drawer);

    // World (0, 2) is pixel (54, 57.6) counted from the top; each sprite spans 19.2 pixels either way.
    ExpectColor(54, 58, RED, "red over green where they overlap");
    ExpectColor(54, 192 - 58, BLACK, "nothing at the mirrored place below the centre");
    ExpectColor(80, 58, GREEN, "green right of red");
    ExpectColor(25, 154, BLACK, "the inactive sprite");
    ExpectColor(83, 134, WHITE, "the nearer of two sprites of one order");
    ExpectColor(25, 19, YELLOW, "the sprite turned sideways");
    ExpectColor(3, 188, CYAN, "the canvas image in the bottom left corner");
    ExpectColor(30, 188, BLACK, "beyond the image's 20 pixels");

    // Disabling a renderer hides it as surely as deactivating its node.
    scene->FindNode("Red")->GetComponent<SpriteRenderer>()->SetEnabled(false);
    DrawWith(drawer);
    ExpectColor(54, 58, GREEN, "green once red is disabled");
}

// Quadrants.png is 4 x 4 texels in quarters: red, green above, blue, white below. Scaled to 2 x 2
// world units at the centre, each quarter covers 19.2 pixels square.
TEST_F(SceneRendering, DrawsAPictureUprightAndMirrorsItWhenFlipped) {
    world.AddSystem(std::make_unique<AssetStore>(std::filesystem::path(GAME_TEST_DATA_DIR) / "render"));
    SpriteRenderer* sprite = AddSprite("Picture", {0, 0, 0}, {1, 1, 1, 1}, 0);
    sprite->GetNode()->SetLocalScale({50, 50, 1});
    sprite->sprite = world.GetSystem<AssetStore>()->Load<Sprite>("Quadrants");
    ASSERT_TRUE(sprite->sprite);

    SdlSceneRenderer drawer(renderer);
    DrawWith(drawer);
    ExpectColor(44, 86, RED, "top left");
    ExpectColor(64, 86, GREEN, "top right");
    ExpectColor(44, 106, BLUE, "bottom left");
    ExpectColor(64, 106, WHITE, "bottom right");

    sprite->flipX = true;
    DrawWith(drawer);
    ExpectColor(44, 86, GREEN, "top left, flipped");
    ExpectColor(64, 106, BLUE, "bottom right, flipped");
}

// Text sits where its alignment says inside its rectangle: a top-left label marks only the upper
// left of a tall rectangle at the top of the screen.
TEST_F(SceneRendering, DrawsLabelsAtTheirAlignment) {
    const char* fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (!std::filesystem::exists(fontFile)) GTEST_SKIP() << "no " << fontFile;
    Node* ui = world.CreateScene("UI")->CreateNode("Canvas");
    ui->AddComponent<Canvas>();
    auto* box = ui->CreateChild("Box")->AddComponent<UIRect>();
    box->anchorMin = box->anchorMax = box->pivot = {0, 1};
    box->sizeDelta = {1080, 800};  // the top 80 pixels of the surface, canvas units
    auto* label = box->GetNode()->AddComponent<TextLabel>();
    label->text = "HH";
    label->fontSize = 200;  // 20 pixels
    label->alignment = TextAlignment::TOP_LEFT;

    SdlSceneRenderer drawer(renderer);
    drawer.SetFontFile(fontFile);
    DrawWith(drawer);

    auto inkIn = [&](int left, int top, int right, int bottom) {
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) ink += PixelAt(x, y).r > 128;
        return ink;
    };
    EXPECT_GT(inkIn(0, 0, 30, 25), 20) << "the label's corner";
    EXPECT_EQ(inkIn(40, 0, WIDTH, HEIGHT), 0) << "right of the text";
    EXPECT_EQ(inkIn(0, 30, WIDTH, HEIGHT), 0) << "below the text";
}
