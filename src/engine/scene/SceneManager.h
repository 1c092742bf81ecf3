#pragma once
// Loads scenes from data/Scenes/<name>.json, at once or over several frames, and unloads them.
//
// The manager is a world system and finds the world's AssetStore (its data root, and the templates
// and assets scenes name). A world without one gets one from the manager's constructor when it is
// given a data root; with neither, every load fails with a message.
//
//   auto* scenes = world.AddSystem(std::make_unique<engine::SceneManager>(world));
//   std::shared_ptr<engine::SceneLoad> load = scenes->LoadSceneAsync("Pull_1");
//   load->allowSceneActivation = false;  // built in the background, shown when the game says so
//
// Background loads run one at a time, in the order asked, during the manager's update step: the file
// is read and checked in the first frame, then nodes are built a budget per frame, then the scene is
// activated (every creation hook of the scene, then every enable hook). A load that fails builds nothing.
// Before activation every component is asked for a fault in its data (Component::DataFault): the first
// one fails the load, and the built nodes go without running a hook.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class AssetStore;

struct SceneLoad {
    float progress = 0;               // 0..1; holds at 0.9 while activation is held back
    bool isDone = false;              // activated, or failed (then error is set and scene stays null)
    bool allowSceneActivation = true; // while false the scene is built but not activated
    Scene* scene = nullptr;           // once activated; owned by the world, valid until unloaded
    std::string error;
};

struct SceneUnload {
    bool isDone = false;  // once the scene's nodes were destroyed (the end of the frame), or it failed
    std::string error;
};

class SceneManager : public WorldSystem {
public:
    // dataRoot is used only when the world has no AssetStore yet: one is added with that root.
    explicit SceneManager(World& world, std::filesystem::path dataRoot = {});
    ~SceneManager() override;

    // Synchronous load and activation (boot, tests). Null on a fault (of the file or of a component's
    // data), logged and in error.
    Scene* LoadScene(const std::string& name, std::string* error = nullptr);
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    // Takes the scene out of the world now (disable hooks run); its nodes go at the end of the frame.
    std::shared_ptr<SceneUnload> UnloadSceneAsync(Scene* scene);

    // Names from data/Scenes/list.json ({"scenes": ["Boot", ...]}); empty when there is none.
    const std::vector<std::string>& ScenesInBuild();
    bool HasSceneList();

    // Build work per frame for background loads: nodes, components and components' fields each
    // count one. Default 500.
    void SetBuildBudget(size_t unitsPerFrame) { buildBudget = unitsPerFrame > 0 ? unitsPerFrame : 1; }

    void OnUpdate(World& world) override;
    void OnFrameEnd(World& world) override;

private:
    struct PendingLoad;
    struct PendingUnload;

    AssetStore* Store(std::string& error) const;
    bool Compile(PendingLoad& load);
    Scene* Activate(PendingLoad& load);
    void Advance(PendingLoad& load);
    void ReadSceneList();

    World& world;
    size_t buildBudget = 500;
    std::vector<std::unique_ptr<PendingLoad>> loads;  // the front one is being worked on
    std::vector<std::unique_ptr<PendingUnload>> unloads;
    bool sceneListRead = false;
    bool hasSceneList = false;
    std::vector<std::string> sceneList;
};

}  // namespace engine
