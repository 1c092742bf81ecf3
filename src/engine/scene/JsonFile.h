#pragma once
// Reading the game's JSON data files. Narrow on purpose: only the loaders' .cpp files include it, so
// the JSON library stays out of every other translation unit.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Keeps keys in file order, so the first fault reported is the first one in the file.
using Json = nlohmann::ordered_json;

// Parses <root>/<file>. False with "<file>: file not found" or "<file>: bad JSON: ..." in error.
bool ReadJsonFile(const std::filesystem::path& root, const std::string& file, Json& out, std::string& error);
// Parses the text of `file`. False with "<file>: bad JSON: ..." in error.
bool ParseJson(std::string_view text, const std::string& file, Json& out, std::string& error);

// How data names the kind of a JSON value in messages: "number", "text", "bool", "list", "record", "null".
const char* JsonKindName(const Json& value);

}  // namespace engine
