/*
 * Turns a recording into run options and a filled save folder; Prepare changes the options in
 * place, so it has to run before anything reads them.
 */
#include "ReplayStart.h"

#include <cstdlib>

#include "platform/storage/AtomicFile.h"

ReplayStart::~ReplayStart() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
}

bool ReplayStart::Prepare(LaunchOptions& options, std::string& error) {
    if (!ReplayFile::Read(options.replay, recording, error)) return false;
    options.seed = recording.seed;
    options.frameSeconds = recording.frameSeconds;
    options.level = recording.level;
    std::error_code failure;
    if (options.saveFolder.empty()) {
        // mkdtemp replaces the six X in place and creates the folder, so `pattern` then holds the
        // real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "flushgame-replay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            error = "cannot make a scratch save folder in " + std::filesystem::temp_directory_path().string();
            return false;
        }
        // Set only for a folder made here, which is how the destructor leaves a folder named with
        // --save alone.
        scratch = pattern;
        options.saveFolder = pattern;
    } else if (std::filesystem::exists(options.saveFolder, failure) && !std::filesystem::is_empty(options.saveFolder, failure)) {
        error = "--save " + options.saveFolder + ": a replay needs a new or empty save folder, to begin where the recording began";
        return false;
    } else if (!std::filesystem::create_directories(options.saveFolder, failure) && failure) {
        error = "cannot make the save folder " + options.saveFolder + ": " + failure.message();
        return false;
    }
    saveFolder = options.saveFolder;
    for (const auto& [name, bytes] : recording.saves)
        if (!platform::WriteFileAtomic(std::filesystem::path(saveFolder) / name, bytes, &error)) return false;
    return true;
}
