/*
 * Stores one record per file as a header line followed by JSON text, and takes such files apart
 * again. WriteSaveBytes builds the header from the magic and the type name and SplitSaveBytes
 * checks it, so the two must change together. Reading takes two steps: ReadSaveFile fetches the
 * bytes, then SplitSaveBytes checks them and hands on the payload unparsed. Writing can go to a
 * folder the caller names, but the existence test, deletion and reading look only in the private
 * data folder.
 */
#include "shell/persistence/SaveFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolders.h"
#include "shell/persistence/Logger.h"

namespace Tarvex {
namespace {

// The closing space belongs to the magic and parts it from the type name; without it the two would
// run together.
constexpr std::string_view SAVE_MAGIC = "FGSAVE1 ";
constexpr std::string_view NULL_RECORD = "null";
constexpr const char* SAVE_FAILURE_TAG = "[Exception Catched]";

// An empty text is blank too, so WriteSaveBytes takes an empty directory path as the private
// folder.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

const platform::DataFolders* FoldersOrLog(const engine::World* world, std::string_view fileName) {
    const platform::DataFolders* folders = platform::DataFolders::Of(world);
    if (!folders) Logger::Error("'" + std::string(fileName) + "': this world has no data folders", Logger::TAG);
    return folders;
}

}  // namespace

// The error-code overload does not throw: a failed lookup counts as no file, and so does a
// directory of that name.
bool Utils::IsSaveFileExist(const engine::World* world, std::string_view fileName) {
    const platform::DataFolders* folders = FoldersOrLog(world, fileName);
    std::error_code error;
    return folders && std::filesystem::is_regular_file(folders->Private() / fileName, error);
}

// A file that is not there gives false without a deletion error. The existence test also proves
// that the world has data folders, which is why they are used unchecked after it.
bool Utils::DeleteSaveFile(const engine::World* world, std::string_view fileName) {
    if (!IsSaveFileExist(world, fileName)) return false;
    std::filesystem::path path = platform::DataFolders::Of(world)->Private() / fileName;
    std::error_code error;
    if (!std::filesystem::remove(path, error)) {
        Logger::Error("cannot delete '" + path.string() + "': " + error.message(), Logger::TAG);
        return false;
    }
    return true;
}

void detail::LogSaveFailure(std::string_view message) { Logger::Error(message, SAVE_FAILURE_TAG); }

// A null `json` is no failure: it saves the payload "null", which SplitSaveBytes turns back into
// an empty optional. Type "Foo" with the JSON text [1] is written as "FGSAVE1 Foo", a line break,
// then [1].
bool detail::WriteSaveBytes(const engine::World* world, std::string_view typeName, const std::string* json,
                            std::string_view fileName, std::string_view directoryPath) {
    std::filesystem::path folder(directoryPath);
    if (IsBlank(directoryPath)) {
        const platform::DataFolders* folders = platform::DataFolders::Of(world);
        if (!folders) {
            LogSaveFailure("cannot save '" + std::string(fileName) + "': this world has no data folders");
            return false;
        }
        folder = folders->Private();
    }
    std::error_code missing;
    // The folder is not created here, so a path the caller names must exist already.
    if (!std::filesystem::is_directory(folder, missing)) {
        LogSaveFailure("cannot save '" + std::string(fileName) + "': the folder '" + folder.string() +
                       "' does not exist");
        return false;
    }
    std::string bytes(SAVE_MAGIC);
    bytes.append(typeName).append("\n").append(json ? std::string_view(*json) : NULL_RECORD);
    std::string error;
    if (!platform::WriteFileAtomic(folder / fileName, bytes, &error)) {
        LogSaveFailure(error);
        return false;
    }
    return true;
}

// Failures go into `error` and are not logged here, unlike those of WriteSaveBytes.
bool detail::ReadSaveFile(const engine::World* world, std::string_view fileName, std::string& bytes, std::string& error) {
    const platform::DataFolders* folders = platform::DataFolders::Of(world);
    if (!folders) {
        error = "'" + std::string(fileName) + "': this world has no data folders";
        return false;
    }
    return platform::ReadFileBytes(folders->Private() / fileName, bytes, &error);
}

bool detail::SplitSaveBytes(std::string_view bytes, std::string_view typeName, std::string_view origin,
                            std::optional<std::string_view>& json, std::string& error) {
    // Only the first line break ends the header, so the JSON may hold more of them but a type name
    // may not.
    size_t lineEnd = bytes.find('\n');
    if (!bytes.starts_with(SAVE_MAGIC) || lineEnd == std::string_view::npos) {
        error = std::string(origin) + ": not a save file of this game";
        return false;
    }
    // The magic has no line break, so one found after it lies at 8 or later and the length cannot
    // wrap: in "FGSAVE1 Foo" the break is at 11, leaving 3 characters for the type.
    std::string_view storedType = bytes.substr(SAVE_MAGIC.size(), lineEnd - SAVE_MAGIC.size());
    if (storedType != typeName) {
        error = std::string(origin) + ": holds a " + std::string(storedType) + ", not a " + std::string(typeName);
        return false;
    }
    std::string_view payload = bytes.substr(lineEnd + 1);
    // White space after "null" is ignored for this test only; any other payload is passed on
    // untrimmed, even an empty one.
    if (TrimEnd(payload) == NULL_RECORD) {
        json.reset();
    } else {
        // This is a view into `bytes`, so the caller must keep that buffer alive and unchanged
        // while using it.
        json = payload;
    }
    return true;
}

}  // namespace Tarvex
