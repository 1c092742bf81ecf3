// Scene and template files through the loader. A file that names a type of the scene tests (one
// field of every kind data can give) is read beside their fixtures, any other beside the game's own
// data, so the templates, layers and assets it names are real ones. A file either compiles and is
// built, as a load builds it, or is refused with every fault named.
#include <limits>

#include "FuzzSupport.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/scene/Blueprint.h"
#include "engine/scene/BlueprintCompiler.h"
#include "engine/scene/NodeTemplate.h"

namespace {

struct DataFolder {
    explicit DataFolder(const std::filesystem::path& root)
        : store(world.AddSystem(std::make_unique<engine::AssetStore>(root))) {}
    engine::World world;
    engine::AssetStore* store;
};

DataFolder* game = nullptr;
DataFolder* fixtures = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    game = new DataFolder(GAME_DATA_DIR);
    fixtures = new DataFolder(std::filesystem::path(GAME_TEST_DATA_DIR) / "scenes");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Bytes(data, size);
    engine::AssetStore& store = *(text.find("SceneTest.") != std::string_view::npos ? fixtures : game)->store;
    engine::Blueprint blueprint;
    std::string error;
    bool compiled = false;
    if (text.find("\"root\"") != std::string_view::npos) {
        engine::NodeTemplate owner;
        compiled = engine::CompileTemplateText(store, "Fuzz/Input", text, owner, blueprint, error);
    } else {
        compiled = engine::CompileSceneText(store, "Scenes/Input.json", text, blueprint, error);
    }
    fuzz::Check(compiled == error.empty(), "a file is refused exactly when a fault is named");
    if (!compiled) return 0;
    engine::BlueprintBuild build(blueprint);
    fuzz::Check(build.Step(std::numeric_limits<size_t>::max()), "a compiled file builds");
    build.TakeRoots();
    return 0;
}
