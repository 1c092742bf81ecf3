#pragma once
// Whole-file reads and crash-safe writes. Every file the game writes goes through WriteFileAtomic,
// so a crash or power cut at any moment leaves either the old or the new content, or, for the one
// append-only journal, through AppendFile.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Replaces the content of `path` with `bytes`: writes "<path>.tmp" beside it, syncs it to disk, then
// renames it over `path`. The folder must exist. A temporary left behind by an earlier crash is
// simply overwritten. On failure returns false, leaves `path` untouched and, when `error` is given,
// sets it to a message naming the file.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error);

// Adds `bytes` at the end of `path` (created when missing) before it returns, without syncing: once
// it returns, the bytes survive the process being killed, though not a power cut. A kill during the
// call can leave any first part of `bytes` at the end of the file, so readers of an appended file
// must recognise a torn last record. On failure returns false and, when `error` is given, sets it to
// a message naming the file; some of `bytes` may have been written.
bool AppendFile(const std::filesystem::path& path, std::string_view bytes, std::string* error);

// Reads the whole of `path` into `out`. On failure returns false, empties `out` and, when `error` is
// given, sets it to a message naming the file.
bool ReadFileBytes(const std::filesystem::path& path, std::string& out, std::string* error);

}  // namespace platform
