#pragma once
// Writing JSON text: every JSON body and file the game writes goes through WriteJson. Texts reach
// the writers as plain bytes (device texts, level names, event values, server replies echoed back,
// old save files), and the JSON library throws on the first invalid UTF-8 sequence it meets; here
// such a sequence is written as U+FFFD instead, so one bad byte never costs a whole body or file.
// Narrow: only .cpp files include it, since it brings the JSON library.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// `indent` as the library's dump: -1 writes everything on one line.
template <class Json>
std::string WriteJson(const Json& value, int indent = -1, char indentChar = ' ') {
    return value.dump(indent, indentChar, false, Json::error_handler_t::replace);
}

}  // namespace engine
