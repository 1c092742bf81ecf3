// What players see, compared with reference pictures: a level at its first frame and a text screen in
// three scripts, drawn by the OpenGL renderer offscreen (SDL's offscreen driver, Mesa's software GL)
// at the phone's portrait size. A picture may differ from its reference in a few pixels (the driver's
// rounding); a renderer change that breaks drawing differs in many.
//
// After a change that is meant to alter the pictures, tools/update_screenshots.sh draws them anew into
// tests/data/screenshots/ (look at them before committing). A failing comparison leaves the picture it
// drew under screenshots-actual/ in the test's working folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/render/GlSceneRenderer.h"
#include "engine/render/GlSurface.h"
#include "engine/render/Texture.h"
#include "engine/scene/NodeTemplate.h"
#include "engine/scene/SceneManager.h"
#include "localization/EventListener.h"
#include "localization/LabelFonts.h"
#include "localization/LocalizationWorld.h"
#include "platform/storage/AtomicFile.h"
#include "support/ScratchSaves.h"

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr int CHANNEL_TOLERANCE = 40;      // a pixel differs when one of its channels moves further
constexpr double PIXEL_TOLERANCE = 0.004;  // the share of differing pixels a picture may have

const std::filesystem::path REFERENCES = std::filesystem::path(GAME_TEST_DATA_DIR) / "screenshots";

class Screenshots : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        surface = engine::GlSurface::OpenOffscreen(WIDTH, HEIGHT, error).release();
        ASSERT_NE(surface, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete surface;
        surface = nullptr;
    }

    // The world's frame as the game draws it, with the game's label fonts.
    static std::unique_ptr<engine::Texture> Shoot(engine::World& world) {
        engine::GlSceneRenderer renderer;
        EXPECT_TRUE(renderer.Ok()) << renderer.Error();
        UseLabelFonts(renderer, world);
        renderer.Draw(world, surface->DrawableSize());
        std::vector<std::uint8_t> pixels;
        glm::ivec2 size;
        surface->ReadPixels(pixels, size);
        return engine::Texture::FromPixels(size.x, size.y, std::move(pixels));
    }

    static void Write(const std::filesystem::path& file, const engine::Texture& picture) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        std::string error;
        EXPECT_TRUE(platform::WriteFileAtomic(file, picture.EncodePng(), &error)) << error;
    }

    static void ExpectLooksLike(const engine::Texture& shot, const std::string& name) {
        const std::filesystem::path reference = REFERENCES / (name + ".png");
        if (const char* update = std::getenv("UPDATE_SCREENSHOTS"); update && *update) {
            Write(reference, shot);
            std::printf("wrote %s\n", reference.string().c_str());
            return;
        }
        std::string error;
        const std::unique_ptr<engine::Texture> expected = engine::Texture::DecodeFile(reference, &error);
        ASSERT_NE(expected, nullptr) << reference << ": " << error << " (tools/update_screenshots.sh draws it)";
        ASSERT_EQ(expected->Width(), shot.Width());
        ASSERT_EQ(expected->Height(), shot.Height());
        long differing = 0;
        const std::vector<std::uint8_t>& a = expected->Pixels();
        const std::vector<std::uint8_t>& b = shot.Pixels();
        for (size_t i = 0; i < a.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(int(a[i + c]) - int(b[i + c])) > CHANNEL_TOLERANCE) {
                    ++differing;
                    break;
                }
        const long allowed = static_cast<long>(PIXEL_TOLERANCE * shot.Width() * shot.Height());
        if (differing > allowed) {
            const std::filesystem::path actual = std::filesystem::path("screenshots-actual") / (name + ".png");
            Write(actual, shot);
            ADD_FAILURE() << name << ": " << differing << " pixels differ from " << reference << " (at most " << allowed
                          << " may); the picture drawn is " << std::filesystem::absolute(actual);
        }
    }

    static engine::GlSurface* surface;
};

engine::GlSurface* Screenshots::surface = nullptr;

}  // namespace

// The first frame of a pull-the-pin level: backdrop, walls, floor and spikes, two pins with their rings
// at the ends they are pulled from, the hero on the upper pin and the girl on the lower one.
TEST_F(Screenshots, PullThePinLevelAtItsFirstFrame) {
    ScratchSaves saves;
    engine::World world;
    saves.ProvideTo(world);
    world.AddSystem(std::make_unique<engine::Screen>(WIDTH, HEIGHT));
    auto* scenes = world.AddSystem(std::make_unique<engine::SceneManager>(world, GAME_DATA_DIR));
    std::string error;
    ASSERT_NE(scenes->LoadScene("PullPin01", &error), nullptr) << error;
    world.Tick(1.0f / 60);
    ExpectLooksLike(*Shoot(world), "PullPin01");
}

// One screen of texts in a Latin, a right-to-left and a CJK language, each in its language's font: line
// breaks, outlines, Arabic's joined letters and right-to-left line order.
TEST_F(Screenshots, TextScreenInThreeScripts) {
    for (const char* language : {"EN", "AR", "JA"}) {
        SCOPED_TRACE(language);
        LocalizationWorld w{GAME_DATA_DIR};
        w.world.AddSystem(std::make_unique<engine::Screen>(WIDTH, HEIGHT));
        ASSERT_TRUE(w.Load(language, true));
        std::string error;
        const std::string card = (REFERENCES / "TextCard").string();
        ASSERT_NE(engine::Instantiate(w.world, card, w.app, &error), nullptr) << error;
        Events::EventListener::Instance()->DispatchLanguageChanged();
        w.Frames(2);
        ExpectLooksLike(*Shoot(w.world), std::string("TextScreen") + language);
    }
}
