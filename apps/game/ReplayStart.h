#pragma once
// What `game --replay FILE` sets up before the run: the recording read, the run's options taken from
// it (seed, frame time, level), and a save folder holding the files the recorded run began with: the
// --save folder when given (it must be new or empty, so no player's progress is overwritten), else a
// fresh scratch folder that goes when the replay ends.
#include <filesystem>
#include <string>

#include "LaunchOptions.h"
#include "shell/replay/ReplayFile.h"

class ReplayStart {
public:
    ReplayStart() = default;
    ~ReplayStart();  // removes the scratch save folder
    ReplayStart(const ReplayStart&) = delete;
    ReplayStart& operator=(const ReplayStart&) = delete;

    // False with `error` naming the file and line, or the folder.
    bool Prepare(LaunchOptions& options, std::string& error);
    const ReplayFile& Recording() const { return recording; }
    const std::string& SaveFolder() const { return saveFolder; }

private:
    ReplayFile recording;
    std::string saveFolder;
    std::filesystem::path scratch;  // empty unless this made the folder
};
