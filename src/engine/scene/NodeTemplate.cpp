/*
 * Compiles a template file into a blueprint once, then builds a fresh node tree from it for each
 * Instantiate call. The path overload loads the template through the world's store and passes it
 * to the overload that attaches the tree to a parent or scene.
 */
#include "engine/scene/NodeTemplate.h"

#include <limits>

#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/scene/Blueprint.h"
#include "engine/scene/BlueprintCompiler.h"

namespace engine {

NodeTemplate::NodeTemplate() : blueprint(std::make_unique<Blueprint>()) {}

// Defined here, where Blueprint.h is included, because unique_ptr needs the complete type to
// delete it.
NodeTemplate::~NodeTemplate() = default;

std::unique_ptr<NodeTemplate> NodeTemplate::LoadAsset(AssetStore& store, const std::string& path, std::string& error) {
    auto made = std::make_unique<NodeTemplate>();
    // The template object exists before compiling because the compiler takes it as the owner that
    // its own fields may name.
    if (!CompileTemplateFile(store, path, *made, *made->blueprint, error)) return nullptr;
    return made;
}

size_t NodeTemplate::NodeCount() const { return blueprint->nodes.size(); }

namespace {

std::unique_ptr<Node> Build(const NodeTemplate& source) {
    BlueprintBuild build(source.Compiled());
    // The largest possible step count asks for the whole tree in a single call.
    build.Step(std::numeric_limits<size_t>::max());
    std::vector<std::unique_ptr<Node>> roots = build.TakeRoots();
    return std::move(roots.front());  // a loaded template has exactly one root
}

bool CheckBuildable(const NodeTemplate& source, std::string* error) {
    // A template made directly rather than by LoadAsset has an empty blueprint, and Build would
    // then call front() on an empty list.
    if (source.NodeCount() > 0) return true;
    const std::string message = "cannot instantiate \"" + source.Path() + "\": the template was never loaded";
    LogError(message);
    if (error) *error = message;
    return false;
}

}  // namespace

Node* Instantiate(World& world, const NodeTemplate& source, Node* parent, std::string* error) {
    if (!CheckBuildable(source, error)) return nullptr;
    std::unique_ptr<Node> root = Build(source);
    if (parent) return parent->AddChild(std::move(root));
    // Without a parent the tree becomes a root of the last scene, so the world must hold at least
    // one.
    return world.SceneAt(world.SceneCount() - 1)->AddRoot(std::move(root));
}

Node* Instantiate(World& world, const std::string& templatePath, Node* parent, std::string* error) {
    std::string message;
    AssetStore* store = world.GetSystem<AssetStore>();
    const NodeTemplate* source = store ? store->Load<NodeTemplate>(templatePath, &message) : nullptr;
    if (!source) {
        if (!store) message = "cannot instantiate \"" + templatePath + "\": the world has no asset store";
        LogError(message);
        if (error) *error = message;
        return nullptr;
    }
    return Instantiate(world, *source, parent, error);
}

Node* Instantiate(Scene& scene, const NodeTemplate& source, std::string* error) {
    return CheckBuildable(source, error) ? scene.AddRoot(Build(source)) : nullptr;
}

}  // namespace engine
