/*
 * Turns a scene name into a live scene in three stages: the scene file is compiled to a blueprint,
 * nodes are built from it detached, and Activate checks their data and hands them to the world.
 * LoadScene runs the stages in one call, while LoadSceneAsync queues a PendingLoad that OnUpdate
 * moves forward a step per frame, front of the queue first. Callers follow a background load or
 * unload through a shared status object. Unloading starts at once, but is reported done from
 * OnFrameEnd, when the scene's former roots are gone. The scene list is read separately, on first
 * request.
 */
#include "engine/scene/SceneManager.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Blueprint.h"
#include "engine/scene/BlueprintCompiler.h"
#include "engine/scene/DataFault.h"
#include "engine/scene/JsonFile.h"

namespace engine {

namespace {
// Reported progress is split into bands: 0.1 once compiled, 0.1 to 0.9 while building, 1 after
// activation. A build half done reads 0.1 + 0.8 * 0.5 = 0.5.
constexpr float COMPILED_PROGRESS = 0.1f;
constexpr float BUILT_PROGRESS = 0.9f;
}  // namespace

// One load on its way through the stages. A null build means the file has not been compiled yet,
// and Advance picks its step by that.
struct SceneManager::PendingLoad {
    std::shared_ptr<SceneLoad> status;
    std::string name;
    Blueprint blueprint;
    std::unique_ptr<BlueprintBuild> build;  // made once the file compiled
};

// An unload waiting for its nodes to go. The roots are held by Ref, so the destruction it waits
// for shows as a null Get().
struct SceneManager::PendingUnload {
    std::shared_ptr<SceneUnload> status;
    Scene* scene;  // only compared, never used: it is freed once its nodes are gone
    std::vector<Ref<Node>> roots;
};

SceneManager::SceneManager(World& world, std::filesystem::path dataRoot) : world(world) {
    if (!world.GetSystem<AssetStore>() && !dataRoot.empty()) world.AddSystem(std::make_unique<AssetStore>(std::move(dataRoot)));
}

// Defined here because the unique_ptr members need PendingLoad and PendingUnload complete to
// destroy them, and the header only declares both.
SceneManager::~SceneManager() = default;

AssetStore* SceneManager::Store(std::string& error) const {
    AssetStore* store = world.GetSystem<AssetStore>();
    if (!store) error = "the world has no asset store (add one, or give the scene manager the data root)";
    return store;
}

bool SceneManager::Compile(PendingLoad& load) {
    std::string& error = load.status->error;
    AssetStore* store = Store(error);
    // error is the load's own status text, so the reason Store left there is wrapped in place with
    // the scene's name.
    if (!store) error = "cannot load scene \"" + load.name + "\": " + error;
    // A compile message starts with the scene's file, which names the scene already.
    if (!store || !CompileSceneFile(*store, "Scenes/" + load.name + ".json", load.blueprint, error)) {
        LogError(error);
        return false;
    }
    load.build = std::make_unique<BlueprintBuild>(load.blueprint);
    return true;
}

// All roots are checked before a scene is created, so a data fault leaves no empty scene in the
// world.
Scene* SceneManager::Activate(PendingLoad& load) {
    std::vector<std::unique_ptr<Node>> roots = load.build->TakeRoots();
    for (const std::unique_ptr<Node>& root : roots) {
        if (std::string fault = FirstDataFault(*root); !fault.empty()) {
            // The built nodes go with `roots`; none of their hooks ever ran.
            load.status->error = "Scenes/" + load.name + ".json: " + fault;
            LogError(load.status->error);
            return nullptr;
        }
    }
    Scene* scene = world.CreateDetachedScene(load.name);
    // Roots join while the scene is still detached; activation then finds the whole scene in
    // place.
    for (std::unique_ptr<Node>& root : roots) scene->AddRoot(std::move(root));
    world.ActivateScene(scene);
    return scene;
}

Scene* SceneManager::LoadScene(const std::string& name, std::string* error) {
    // This load lives on the stack and never enters the queue, so it does not wait for background
    // loads.
    PendingLoad load{std::make_shared<SceneLoad>(), name, {}, nullptr};
    if (!Compile(load)) {
        if (error) *error = load.status->error;
        return nullptr;
    }
    // With the largest possible budget a single Step is meant to build everything.
    load.build->Step(std::numeric_limits<size_t>::max());
    Scene* scene = Activate(load);
    if (!scene && error) *error = load.status->error;
    return scene;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto status = std::make_shared<SceneLoad>();
    loads.push_back(std::make_unique<PendingLoad>(PendingLoad{status, name, {}, nullptr}));
    return status;
}

void SceneManager::OnUpdate(World&) {
    if (loads.empty()) return;
    // Activation may run game code that calls LoadSceneAsync and grows the queue. The PendingLoad
    // sits on the heap, so this reference survives that, and new loads go to the back, so the
    // front is still this one afterwards.
    Advance(*loads.front());
    if (loads.front()->status->isDone) loads.erase(loads.begin());
}

void SceneManager::Advance(PendingLoad& load) {
    SceneLoad& status = *load.status;
    if (!load.build) {
        // The whole first frame goes to reading and checking the file; building starts the next one.
        if (Compile(load)) status.progress = COMPILED_PROGRESS;
        else status.isDone = true;
        return;
    }
    // Done is asked again after the step, so a build that completes here can activate in the same
    // update.
    if (!load.build->Done()) load.build->Step(buildBudget);
    if (!load.build->Done()) {
        status.progress = COMPILED_PROGRESS + (BUILT_PROGRESS - COMPILED_PROGRESS) * load.build->Fraction();
        return;
    }
    status.progress = BUILT_PROGRESS;
    // A load held back stays at the front of the queue, so the loads behind it wait as well.
    if (!status.allowSceneActivation) return;
    // A data fault makes this null with the error set; the load still ends with progress 1 and
    // isDone true, so callers must look at scene or error.
    status.scene = Activate(load);
    status.progress = 1;
    status.isDone = true;
}

std::shared_ptr<SceneUnload> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto status = std::make_shared<SceneUnload>();
    bool loaded = false;
    for (size_t i = 0; i < world.SceneCount() && scene; ++i) loaded = loaded || world.SceneAt(i) == scene;
    if (!loaded || scene == world.PersistentScene()) {
        status->error = scene ? "cannot unload scene \"" + scene->Name() + "\": it is not a loaded scene that can go"
                              : "cannot unload a null scene";
        status->isDone = true;
        LogError(status->error);
        return status;
    }
    auto pending = std::make_unique<PendingUnload>(PendingUnload{status, scene, {}});
    // The roots are noted before UnloadScene, while the scene still lists them.
    for (size_t i = 0; i < scene->RootCount(); ++i) pending->roots.emplace_back(scene->Root(i));
    world.UnloadScene(scene);
    unloads.push_back(std::move(pending));
    return status;
}

void SceneManager::OnFrameEnd(World&) {
    // A root stops counting when it is destroyed or has moved to another scene. An unload with no
    // roots is done at the first frame end.
    std::erase_if(unloads, [](const std::unique_ptr<PendingUnload>& u) {
        for (const Ref<Node>& root : u->roots)
            if (Node* n = root.Get(); n && n->GetScene() == u->scene) return false;
        u->status->isDone = true;
        return true;
    });
}

void SceneManager::ReadSceneList() {
    // Set before reading, so a missing or faulty list is not tried again on later calls.
    sceneListRead = true;
    std::string error;
    AssetStore* store = Store(error);
    const std::string file = "Scenes/list.json";
    // No store or no list file is an ordinary case: nothing is logged and HasSceneList stays
    // false.
    if (!store || !std::filesystem::exists(store->Root() / file)) return;
    Json doc;
    if (!ReadJsonFile(store->Root(), file, doc, error)) {
        LogError(error);
        return;
    }
    const Json* list = doc.is_object() && doc.contains("scenes") ? &doc["scenes"] : nullptr;
    if (!list || !list->is_array()) {
        LogError(file + ": scenes: expected a list of scene names");
        return;
    }
    // Names are gathered aside, so one bad entry leaves the scene list empty instead of half
    // filled.
    std::vector<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        if (!(*list)[i].is_string()) {
            LogError(file + ": scenes[" + std::to_string(i) + "]: expected a scene name, got " + JsonKindName((*list)[i]));
            return;
        }
        names.push_back((*list)[i].get<std::string>());
    }
    sceneList = std::move(names);
    hasSceneList = true;
}

const std::vector<std::string>& SceneManager::ScenesInBuild() {
    if (!sceneListRead) ReadSceneList();
    return sceneList;
}

bool SceneManager::HasSceneList() {
    if (!sceneListRead) ReadSceneList();
    return hasSceneList;
}

}  // namespace engine
