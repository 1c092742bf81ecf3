#pragma once
// Readers of optional fields of the publisher's JSON records. Each leaves `field` as it is when the
// key is missing or null, and reports a value of the wrong kind through `error`, naming the field.
// Included only by the records' .cpp files (it brings the JSON library).
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

namespace Tarvex::JsonFields {

inline bool ReadInt(const nlohmann::json& object, const char* key, int32_t& field, std::string& error) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    // A number above the 64-bit signed range is kept unsigned; read as signed it would wrap.
    const bool fits = it->is_number_unsigned()
                          ? it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          : it->is_number_integer() && it->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                it->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) {
        error = std::string("field '") + key + "' is not a 32-bit integer";
        return false;
    }
    field = static_cast<int32_t>(it->get<int64_t>());
    return true;
}

inline bool ReadBool(const nlohmann::json& object, const char* key, bool& field, std::string& error) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_boolean()) {
        error = std::string("field '") + key + "' is not true or false";
        return false;
    }
    field = it->get<bool>();
    return true;
}

inline bool ReadText(const nlohmann::json& object, const char* key, std::string& field, std::string& error) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string("field '") + key + "' is not a text";
        return false;
    }
    field = it->get<std::string>();
    return true;
}

}  // namespace Tarvex::JsonFields
