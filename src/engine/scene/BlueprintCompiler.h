#pragma once
// Compiles scene and template files into blueprints. Every fault of a file is reported, each with the
// file and the field path ("Scenes/Pull_1.json: nodes[2].components[0] (PullThePinGame.Pin).fields.moveTimer:
// expected float, got text"); on a fault `out` is left half filled and must not be built.
// The format is described in docs/DATA.md.
#include <string>
#include <string_view>

namespace engine {

class AssetStore;
class NodeTemplate;
struct Blueprint;

// file: relative to the store's root, with its extension ("Scenes/Pull_1.json"). Reads {"nodes": [...]}.
// Every fault of the file is reported, one a line of `error`: the nodes first, then field values, then
// template overrides, each in file order.
bool CompileSceneFile(AssetStore& store, const std::string& file, Blueprint& out, std::string& error);
// The same for the text of `file`, already read.
bool CompileSceneText(AssetStore& store, const std::string& file, std::string_view text, Blueprint& out,
                      std::string& error);

// path: the template's asset path ("Templates/Pin" → <root>/Templates/Pin.json). Reads {"root": node}.
// owner is the asset being made: the template's own fields may name it (a spawner that spawns its
// own kind), while naming it as a nested template instance is a cycle and an error.
bool CompileTemplateFile(AssetStore& store, const std::string& path, NodeTemplate& owner, Blueprint& out,
                         std::string& error);
// The same for the text of the template's file, already read.
bool CompileTemplateText(AssetStore& store, const std::string& path, std::string_view text, NodeTemplate& owner,
                         Blueprint& out, std::string& error);

}  // namespace engine
