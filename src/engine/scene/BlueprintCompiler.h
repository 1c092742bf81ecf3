#pragma once
// Compiles scene and template files into blueprints. Every fault is reported with the file and the
// field path ("Scenes/Pull_1.json: nodes[2].components[0] (PullThePinGame.Pin).fields.moveTimer:
// expected float, got text"); on a fault `out` is left half filled and must not be built.
// The format is described in docs/DATA.md.
#include <string>

namespace engine {

class AssetStore;
class NodeTemplate;
struct Blueprint;

// file: relative to the store's root, with its extension ("Scenes/Pull_1.json"). Reads {"nodes": [...]}.
bool CompileSceneFile(AssetStore& store, const std::string& file, Blueprint& out, std::string& error);

// path: the template's asset path ("Templates/Pin" → <root>/Templates/Pin.json). Reads {"root": node}.
// owner is the asset being made: the template's own fields may name it (a spawner that spawns its
// own kind), while naming it as a nested template instance is a cycle and an error.
bool CompileTemplateFile(AssetStore& store, const std::string& path, NodeTemplate& owner, Blueprint& out,
                         std::string& error);

}  // namespace engine
