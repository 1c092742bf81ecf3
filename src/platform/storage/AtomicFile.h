#pragma once
// Whole-file reads and crash-safe whole-file writes. Every file the game writes goes through
// WriteFileAtomic, so a crash or power cut at any moment leaves either the old or the new content.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Replaces the content of `path` with `bytes`: writes "<path>.tmp" beside it, syncs it to disk, then
// renames it over `path`. The folder must exist. A temporary left behind by an earlier crash is
// simply overwritten. On failure returns false, leaves `path` untouched and, when `error` is given,
// sets it to a message naming the file.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error);

// Reads the whole of `path` into `out`. On failure returns false, empties `out` and, when `error` is
// given, sets it to a message naming the file.
bool ReadFileBytes(const std::filesystem::path& path, std::string& out, std::string* error);

}  // namespace platform
