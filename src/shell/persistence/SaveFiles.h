#pragma once
// Records saved as files, in the private data folder of a world (its platform::DataFolders service)
// unless told otherwise; a world without folders reads and writes nothing, and says so in the log. The byte form names the
// record's type (see SaveRecord.h), so loading a file of another type fails instead of producing
// garbage, and a null record is stored as such.
//
// Byte form: the line "FGSAVE1 <TYPE_NAME>\n", then the record's JSON text, or "null".
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "shell/persistence/SaveRecord.h"

namespace engine {
class World;
}

namespace Tarvex {

template <class T>
struct LoadResult {
    bool ok = false;
    std::optional<T> value;  // with ok: the record, or nullopt when the stored record was null
    std::string error;       // without ok: what went wrong, naming the file
};

namespace Utils {

// Whether `fileName` is a file in the world's private data folder.
bool IsSaveFileExist(const engine::World* world, std::string_view fileName);
// Deletes `fileName` from the private data folder. False without a log when there is no such file;
// false with a log when deleting failed.
bool DeleteSaveFile(const engine::World* world, std::string_view fileName);

// Writes `data` (nullptr = a null record) as `fileName` in `directoryPath`, or in the world's private
// data folder when `directoryPath` is empty or blank. The folder must exist. Atomic: a crash leaves
// the old file or the new one. False on any failure, which is logged with the tag "[Exception Catched]".
template <class T>
bool SaveFile(const engine::World* world, const T* data, std::string_view fileName, std::string_view directoryPath = {});

// Reads a record written by SaveFile<T> from the private data folder. Nothing is logged: a missing
// file is often expected, so the caller decides what a failure means.
template <class T>
LoadResult<T> LoadFile(const engine::World* world, std::string_view fileName);

// Reads a record from bytes in the byte form of SaveFile<T> (e.g. a file installed with the game).
template <class T>
LoadResult<T> ConvertByteArrayToSerializeObject(std::string_view bytes);

}  // namespace Utils

namespace detail {

bool WriteSaveBytes(const engine::World* world, std::string_view typeName, const std::string* json,
                    std::string_view fileName, std::string_view directoryPath);
void LogSaveFailure(std::string_view message);
bool ReadSaveFile(const engine::World* world, std::string_view fileName, std::string& bytes, std::string& error);
// Checks the header of `bytes` against `typeName`; `json` is then the record's text, or nullopt for a
// null record. `origin` names the bytes in errors.
bool SplitSaveBytes(std::string_view bytes, std::string_view typeName, std::string_view origin,
                    std::optional<std::string_view>& json, std::string& error);

template <class T>
LoadResult<T> DecodeSaveBytes(std::string_view bytes, std::string_view origin) {
    LoadResult<T> result;
    std::optional<std::string_view> json;
    if (!SplitSaveBytes(bytes, SaveRecord<T>::TYPE_NAME, origin, json, result.error)) return result;
    if (json) {
        T record{};
        std::string error;
        bool parsed = false;
        try {
            parsed = SaveRecord<T>::FromJson(*json, record, error);
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        if (!parsed) {
            result.error = std::string(origin) + ": " + error;
            return result;
        }
        result.value = std::move(record);
    }
    result.ok = true;
    return result;
}

}  // namespace detail

template <class T>
bool Utils::SaveFile(const engine::World* world, const T* data, std::string_view fileName, std::string_view directoryPath) {
    std::string json;
    if (data) {
        std::string error;
        if (!detail::RecordToJson(*data, json, error)) {
            detail::LogSaveFailure(error);
            return false;
        }
    }
    return detail::WriteSaveBytes(world, SaveRecord<T>::TYPE_NAME, data ? &json : nullptr, fileName, directoryPath);
}

template <class T>
LoadResult<T> Utils::LoadFile(const engine::World* world, std::string_view fileName) {
    std::string bytes;
    LoadResult<T> result;
    if (!detail::ReadSaveFile(world, fileName, bytes, result.error)) return result;
    return detail::DecodeSaveBytes<T>(bytes, fileName);
}

template <class T>
LoadResult<T> Utils::ConvertByteArrayToSerializeObject(std::string_view bytes) {
    return detail::DecodeSaveBytes<T>(bytes, "save data");
}

}  // namespace Tarvex
