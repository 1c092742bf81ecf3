#pragma once
// A template: a node subtree kept as data (views, level pieces, pooled bullets), instantiated as often
// as needed. Loaded through the asset store from <root>/<path>.json, {"root": node}; see docs/DATA.md.
// The file is compiled once, when the asset is loaded; each instantiation only builds objects.
//
//   Node* pin = engine::Instantiate(world, "Templates/Pin", board, &error);
//
// An instance is built detached, its references are resolved, and only then is it attached: a live
// parent runs every creation hook of the new subtree, then every enable hook.
#include <memory>
#include <string>

#include "engine/data/TypeRegistry.h"  // brings AssetStore.h, which needs it first

namespace engine {

class Node;
class Scene;
class World;
struct Blueprint;

class NodeTemplate : public Asset {
public:
    NodeTemplate();
    ~NodeTemplate() override;

    // Asset loading. Faults come back in error, naming the file and field; the caller logs them
    // (Instantiate and the scene manager do).
    static std::unique_ptr<NodeTemplate> LoadAsset(AssetStore& store, const std::string& path, std::string& error);

    size_t NodeCount() const;
    // The compiled, type-resolved form that instances are built from.
    const Blueprint& Compiled() const { return *blueprint; }

private:
    std::unique_ptr<Blueprint> blueprint;
};

// Builds an instance under parent and returns its root. A null parent makes it a root of the world's
// newest loaded scene (the persistent scene when no other is loaded). Fails (null, logged, in error)
// only for a template made in code that was never loaded from a file.
Node* Instantiate(World& world, const NodeTemplate& source, Node* parent, std::string* error = nullptr);
// The template at templatePath, through the world's AssetStore. Null, with the fault logged and in
// error, when the template cannot be loaded; nothing is built then.
Node* Instantiate(World& world, const std::string& templatePath, Node* parent, std::string* error = nullptr);
// As a new root node of scene.
Node* Instantiate(Scene& scene, const NodeTemplate& source, std::string* error = nullptr);

}  // namespace engine
