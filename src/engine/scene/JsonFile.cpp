#include "engine/scene/JsonFile.h"

#include <fstream>
#include <sstream>

namespace engine {

bool ReadJsonFile(const std::filesystem::path& root, const std::string& file, Json& out, std::string& error) {
    std::ifstream in(root / file, std::ios::binary);
    if (!in) {
        error = file + ": file not found";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), file, out, error);
}

bool ParseJson(std::string_view text, const std::string& file, Json& out, std::string& error) {
    try {
        out = Json::parse(text);
    } catch (const Json::exception& e) {
        // Syntax faults, and numbers too large for a double (the library's "out of range"). Its
        // message starts with its own tag in brackets; data authors want the position.
        std::string what = e.what();
        if (const size_t close = what.find("] "); what.starts_with("[") && close != std::string::npos)
            what.erase(0, close + 2);
        error = file + ": bad JSON: " + what;
        return false;
    }
    return true;
}

const char* JsonKindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "bool";
        case Json::value_t::string: return "text";
        case Json::value_t::array: return "list";
        case Json::value_t::object: return "record";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "number";
        default: return "binary";
    }
}

}  // namespace engine
