#pragma once
// How a record type takes part in the save files and request bodies. A record opts in by
// specialising SaveRecord next to its own declaration and doing its JSON work in its own .cpp:
//
//   template <> struct Tarvex::SaveRecord<GameConfig> {
//       static constexpr std::string_view TYPE_NAME = "GameConfig";  // stored in every save file
//       static std::string ToJson(const GameConfig& record);          // fields in the record's order
//       static bool FromJson(std::string_view json, GameConfig& out, std::string& error);
//   };
//
// TYPE_NAME is what lets a load notice a file of another type, so it must stay stable across builds
// and may not contain spaces or line breaks. FromJson reports bad data through `error`, naming the
// field. Should either function throw anyway, the helpers catch it and report it the same way.
#include <exception>
#include <string>
#include <string_view>

namespace Tarvex {

template <class T>
struct SaveRecord;

namespace detail {

// The record's JSON text; false with `error` set (naming the type) when the record cannot be written.
template <class T>
bool RecordToJson(const T& record, std::string& json, std::string& error) {
    try {
        json = SaveRecord<T>::ToJson(record);
        return true;
    } catch (const std::exception& failure) {
        error = std::string(SaveRecord<T>::TYPE_NAME) + ": " + failure.what();
        return false;
    }
}

}  // namespace detail
}  // namespace Tarvex
