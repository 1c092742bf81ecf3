#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/render/GlSceneRenderer.h"
#include "engine/render/GlSurface.h"
#include "engine/physics2d/ShapeColliders2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ShapeRenderer.h"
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

struct Color {
    int r, g, b;
};

// An offscreen surface of a phone's shape, a tenth of the reference resolution. The camera sees
// 10 world units from bottom to top, so a world unit is 19.2 pixels and the world origin is the
// surface's centre.
class SceneRendering : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        surface = GlSurface::OpenOffscreen(WIDTH, HEIGHT, error).release();
        ASSERT_NE(surface, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete surface;
        surface = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(surface, nullptr);
        world.AddSystem(std::make_unique<Screen>(WIDTH, HEIGHT));
        scene = world.CreateScene("Level");
        Node* eye = scene->CreateNode("Camera");
        eye->SetLocalPosition({0, 0, -10});
        auto* camera = eye->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->isMain = true;
        camera->backgroundColor = {0, 0, 0, 1};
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
    void DrawWith(GlSceneRenderer& drawer) {
        drawer.Draw(world, surface->DrawableSize());
        glm::ivec2 size;
        surface->ReadPixels(shown, size);
        ASSERT_EQ(size, glm::ivec2(WIDTH, HEIGHT));
    }

    // x from the left, y from the TOP of the surface.
    Color PixelAt(int x, int y) const {
        const std::uint8_t* p = &shown[(static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }

    void ExpectColor(int x, int y, Color expected, const char* what) {
        const Color c = PixelAt(x, y);
        EXPECT_TRUE(c.r == expected.r && c.g == expected.g && c.b == expected.b)
            << what << " at (" << x << ", " << y << ") is " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }

    static GlSurface* surface;
    World world;
    Scene* scene = nullptr;
    std::vector<std::uint8_t> shown;
};

GlSurface* SceneRendering::surface = nullptr;

constexpr Color BLACK{0, 0, 0};
constexpr Color RED{255, 0, 0};
constexpr Color GREEN{0, 255, 0};
constexpr Color BLUE{0, 0, 255};
constexpr Color WHITE{255, 255, 255};
constexpr Color CYAN{0, 255, 255};
constexpr Color YELLOW{255, 255, 0};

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

    GlSceneRenderer drawer;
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

    GlSceneRenderer drawer;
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

    GlSceneRenderer drawer;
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

// A shape without a size of its own takes its box collider's; its outline runs along the edge, and it
// sorts with the sprites by sorting order.
TEST_F(SceneRendering, DrawsShapesAtTheirColliderWithAnOutlineAndInSortingOrder) {
    Node* wall = scene->CreateNode("Wall");
    wall->AddComponent<BoxCollider2D>()->size = {4, 2};  // 76.8 x 38.4 pixels about the centre
    auto* shape = wall->AddComponent<ShapeRenderer>();
    shape->color = {1, 0, 0, 1};
    shape->outlineColor = {0, 0, 1, 1};
    shape->outlineWidth = 0.25f;  // 4.8 pixels
    shape->cornerRadius = 0;
    shape->shading = 0;
    shape->sortingOrder = 1;
    AddSprite("Under", {1.5f, 0, 0}, {0, 1, 0, 1}, 0);  // covered where the wall is

    GlSceneRenderer drawer;
    DrawWith(drawer);
    ExpectColor(54, 96, RED, "the shape's fill at its centre");
    ExpectColor(17, 96, BLUE, "its outline just inside the left edge");
    ExpectColor(12, 96, BLACK, "outside the collider's box");
    ExpectColor(54, 78, BLUE, "the outline along the top edge");
    ExpectColor(80, 96, RED, "over the sprite of a lower sorting order");
    ExpectColor(93, 96, GREEN, "the sprite beyond the shape");
}

// A role of the art table draws as its emoji at the table's height: coloured pixels within one world
// unit (19.2 pixels) of the sprite's place and nowhere else.
TEST_F(SceneRendering, DrawsAnEmojiOfTheArtTableAtTheTablesHeight) {
    world.AddSystem(std::make_unique<AssetStore>(GAME_DATA_DIR));
    SpriteRenderer* hero = AddSprite("Hero", {0, 0, 0}, {1, 1, 1, 1}, 0);
    hero->GetNode()->SetLocalScale({1, 1, 1});
    std::string error;
    hero->sprite = world.GetSystem<AssetStore>()->Load<Sprite>("Art/Girl", &error);
    ASSERT_TRUE(hero->sprite) << error;

    GlSceneRenderer drawer;
    DrawWith(drawer);
    int inkTop = HEIGHT, inkBottom = -1, coloured = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const Color c = PixelAt(x, y);
            if (c.r + c.g + c.b == 0) continue;
            inkTop = std::min(inkTop, y);
            inkBottom = std::max(inkBottom, y);
            coloured += c.r != c.g || c.g != c.b;
        }
    EXPECT_GT(coloured, 50) << "a colour picture, not a flat quad";
    EXPECT_NEAR(inkBottom - inkTop + 1, 19.2, 2) << "one world unit tall";
    EXPECT_NEAR((inkTop + inkBottom) * 0.5, 96, 2) << "centred on the node";
}

// A perspective camera over a lit box: the solid box hides the sprite behind it and lets the one in
// front show; its faces turned to the light are brighter than the others; a see-through box tints
// what lies behind it.
TEST_F(SceneRendering, DrawsLitMeshesWithDepthAndSeeThroughOnesOverTheRest) {
    Camera* camera = Camera::Main(world);
    camera->projection = CameraProjection::PERSPECTIVE;
    camera->fieldOfView = 60;
    auto* store = world.AddSystem(std::make_unique<AssetStore>(GAME_TEST_DATA_DIR "/render"));
    auto* solid = static_cast<Material*>(store->Add("Materials/Grey", std::make_unique<Material>()));
    solid->SetColor("_Color", {0.6f, 0.6f, 0.6f, 1});

    Node* box = scene->CreateNode("Box");
    box->SetLocalPosition({0, 0, 0});
    box->SetLocalScale({3, 3, 3});
    box->SetLocalEulerAngles({30, 40, 0});
    box->AddComponent<MeshFilter>()->primitive = PrimitiveShape::BOX;
    box->AddComponent<MeshRenderer>()->SetMaterial(0, solid);
    AddSprite("Behind", {0, 0, 4}, {1, 0, 0, 1}, 0)->GetNode()->SetLocalScale({1, 1, 1});
    AddSprite("InFront", {2.5f, 2.5f, -3}, {0, 1, 0, 1}, 0)->GetNode()->SetLocalScale({0.5f, 0.5f, 1});

    GlSceneRenderer drawer;
    DrawWith(drawer);
    const Color centre = PixelAt(54, 96);
    EXPECT_TRUE(centre.r == centre.g && centre.g == centre.b && centre.r > 40) << "the grey box, not the red sprite";
    int brightest = 0, darkest = 255;
    for (int y = 60; y < 130; ++y)
        for (int x = 20; x < 90; ++x) {
            const Color c = PixelAt(x, y);
            if (c.r != c.g || c.r == 0) continue;
            brightest = std::max(brightest, c.r);
            darkest = std::min(darkest, c.r);
        }
    EXPECT_GT(brightest - darkest, 30) << "faces lit differently";

    auto* glass = static_cast<Material*>(store->Add("Materials/Glass", std::make_unique<Material>()));
    glass->SetColor("_Color", {0, 0, 1, 0.5f});
    box->GetComponent<MeshRenderer>()->SetMaterial(0, glass);
    DrawWith(drawer);
    const Color tinted = PixelAt(54, 96);
    EXPECT_GT(tinted.r, 60) << "the red sprite shows through";
    EXPECT_GT(tinted.b, 60) << "tinted blue";
}

// A material with the keyword FILL draws the part of its mesh below _Progress of the mesh's height in
// _FillColor: a gauge that fills from the bottom.
TEST_F(SceneRendering, DrawsAFilledMeshUpToItsProgress) {
    auto* store = world.AddSystem(std::make_unique<AssetStore>(GAME_TEST_DATA_DIR "/render"));
    auto* gauge = static_cast<Material*>(store->Add("Materials/Gauge", std::make_unique<Material>()));
    gauge->SetColor("_Color", {0, 0, 1, 1});
    gauge->SetColor("_FillColor", {1, 0, 0, 1});
    gauge->EnableKeyword("UNLIT");
    gauge->EnableKeyword("FILL");
    Node* box = scene->CreateNode("Gauge");
    box->SetLocalScale({4, 4, 4});
    box->AddComponent<MeshFilter>()->primitive = PrimitiveShape::BOX;
    box->AddComponent<MeshRenderer>()->SetMaterial(0, gauge);

    GlSceneRenderer drawer;
    // The box spans rows 58 to 134; a quarter of its height above its bottom is row 115.
    struct Case {
        float progress;
        Color low, high;  // a quarter and three quarters of the way up
    };
    for (const Case& c : {Case{0, BLUE, BLUE}, Case{0.5f, RED, BLUE}, Case{1, RED, RED}}) {
        SCOPED_TRACE(c.progress);
        gauge->SetFloat("_Progress", c.progress);
        DrawWith(drawer);
        ExpectColor(54, 115, c.low, "a quarter up");
        ExpectColor(54, 77, c.high, "three quarters up");
    }
    gauge->DisableKeyword("FILL");
    DrawWith(drawer);
    ExpectColor(54, 115, BLUE, "without the keyword");
}

// Particles are a function of the effect's clock: the same clock draws the same picture, a stopped
// effect draws nothing.
TEST_F(SceneRendering, DrawsParticlesFromTheEffectsClock) {
    Node* node = scene->CreateNode("Sparks");
    auto* effect = node->AddComponent<ParticleEffect>();
    effect->rate = 40;
    effect->lifetime = 1;
    effect->speed = 3;
    effect->size = 0.6f;
    effect->color = {1, 1, 0, 1};
    effect->loop = true;
    for (int i = 0; i < 30; ++i) world.Tick(0.02f);

    GlSceneRenderer drawer;
    DrawWith(drawer);
    const std::vector<std::uint8_t> first = shown;
    int lit = 0;
    for (size_t i = 0; i < first.size(); i += 4) lit += first[i] > 0;
    EXPECT_GT(lit, 100) << "particles above the node";
    DrawWith(drawer);
    EXPECT_EQ(first, shown) << "the same clock, the same particles";

    effect->Stop();
    DrawWith(drawer);
    lit = 0;
    for (size_t i = 0; i < shown.size(); i += 4) lit += shown[i] > 0;
    EXPECT_EQ(lit, 0);
}

// A screen of another shape than the output is drawn as large as fits, with black bars beside it.
TEST_F(SceneRendering, LetterboxesAScreenOfAnotherShape) {
    world.GetSystem<Screen>()->SetSize(54, 192);  // half as wide as the output
    Camera::Main(world)->backgroundColor = {1, 1, 1, 1};
    GlSceneRenderer drawer;
    DrawWith(drawer);
    ExpectColor(10, 96, BLACK, "the bar on the left");
    ExpectColor(54, 96, WHITE, "the picture in the middle");
    ExpectColor(100, 96, BLACK, "the bar on the right");
    EXPECT_EQ(drawer.Viewport(), (Rect{27, 0, 54, 192}));
}

// A label that grows through many sizes (a pop-in) needs its glyphs at each of them; the glyph atlas
// starts afresh instead of growing for ever, and the text still draws after it has.
TEST_F(SceneRendering, KeepsTheGlyphAtlasBoundedWhileALabelChangesSize) {
    const char* fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (!std::filesystem::exists(fontFile)) GTEST_SKIP() << "no " << fontFile;
    Node* ui = world.CreateScene("UI")->CreateNode("Canvas");
    ui->AddComponent<Canvas>();
    auto* box = ui->CreateChild("Box")->AddComponent<UIRect>();
    box->anchorMin = {0, 0};
    box->anchorMax = {1, 1};
    box->sizeDelta = {0, 0};
    auto* label = box->GetNode()->AddComponent<TextLabel>();
    label->text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789";
    label->outline = true;
    GlSceneRenderer drawer;
    drawer.SetFontFile(fontFile);
    int mostPages = 0;
    for (int size = 100; size <= 800; size += 20) {  // 10 to 80 pixels: a page at most in one frame
        label->fontSize = static_cast<float>(size);
        DrawWith(drawer);
        mostPages = std::max(mostPages, drawer.Stats().glyphPages);
    }
    EXPECT_LE(mostPages, GlSceneRenderer::MAX_GLYPH_PAGES + 1);
    label->fontSize = 200;
    DrawWith(drawer);
    int ink = 0;
    for (size_t i = 0; i < shown.size(); i += 4) ink += shown[i] > 128;
    EXPECT_GT(ink, 100) << "the text after the atlas started afresh";
}

// What is drawn under a screen point is what the camera's ray through that point finds: the renderer's
// projection is the camera's own, for a turned perspective camera too.
TEST_F(SceneRendering, DrawsWhereTheCameraMapsTheWorld) {
    Camera* camera = Camera::Main(world);
    camera->projection = CameraProjection::PERSPECTIVE;
    camera->GetNode()->SetLocalPosition({1, 2, -8});
    camera->GetNode()->SetLocalEulerAngles({10, -15, 0});
    const glm::vec3 target{-1.5f, 3, 2};
    AddSprite("Target", target, {1, 0, 0, 1}, 0)->GetNode()->SetLocalScale({0.3f, 0.3f, 1});
    GlSceneRenderer drawer;
    DrawWith(drawer);
    const glm::vec3 screen = camera->WorldToScreenPoint(target);
    ExpectColor(static_cast<int>(screen.x), HEIGHT - 1 - static_cast<int>(screen.y), RED, "the sprite's centre");
    ExpectColor(static_cast<int>(screen.x) + 12, HEIGHT - 1 - static_cast<int>(screen.y), BLACK, "beside it");
}

// Fills cut an image: horizontal from the left, vertical from the bottom, radial clockwise from the top.
TEST_F(SceneRendering, CutsImagesByTheirFill) {
    Node* ui = world.CreateScene("UI")->CreateNode("Canvas");
    ui->AddComponent<Canvas>();
    const struct {
        FillMethod method;
        float amount;
        Color topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {FillMethod::HORIZONTAL, 0.5f, WHITE, BLACK, WHITE, BLACK},
        {FillMethod::VERTICAL, 0.5f, BLACK, BLACK, WHITE, WHITE},
        {FillMethod::RADIAL, 0.25f, BLACK, WHITE, BLACK, BLACK},
        {FillMethod::RADIAL, 0.75f, BLACK, WHITE, WHITE, WHITE},
    };
    auto* rect = ui->CreateChild("Timer")->AddComponent<UIRect>();
    rect->sizeDelta = {800, 800};  // 80 pixels about the centre (54, 96)
    auto* image = rect->GetNode()->AddComponent<Image>();
    GlSceneRenderer drawer;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        image->fillMethod = c.method;
        image->fillAmount = c.amount;
        DrawWith(drawer);
        ExpectColor(34, 76, c.topLeft, "top left");
        ExpectColor(74, 76, c.topRight, "top right");
        ExpectColor(34, 116, c.bottomLeft, "bottom left");
        ExpectColor(74, 116, c.bottomRight, "bottom right");
    }
}
