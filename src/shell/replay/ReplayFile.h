#pragma once
// A recorded run of the game, as `game --record FILE` writes it and `game --replay FILE` plays it back:
// what decides a run besides its input (the seed, the frame time, the level asked for, the files of the
// save folder when it began), every raw pointer event with the number of the frame that handled it
// (the input system's seam, so a bot's scripted touches and a finger's are the same), and, once the run
// has ended, its frame count, state hash and result.
//
// A text file, one record a line, written while the run goes so that a run killed on the way keeps
// every event it handled:
//   FGREPLAY1
//   seed 1
//   dt 0.016666668
//   level PullPin02                 only when one level was asked for
//   save game.bin AQACAF...         one per file of the save folder at the start: name, base-64 bytes
//   input 412 down 0 270 480.5      frame, down | move | up, pointer id, screen x and y
//   end 2210 9f3a04c2d1e5b6a7 played 4 level(s): ...   frames, state hash, result (the rest of the line)
// Numbers are written so that they read back to the same bits.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputSystem.h"

struct ReplayFile {
    struct Input {
        long frame = 0;
        engine::InputEvent event;
    };
    struct End {
        long frames = 0;
        std::string hash;
        std::string result;
    };

    uint64_t seed = 1;
    float frameSeconds = 1.0f / 60.0f;
    std::string level;                                        // empty: the level list
    std::vector<std::pair<std::string, std::string>> saves;   // file name, bytes
    std::vector<Input> inputs;                                // in the order they were handled
    std::optional<End> end;                                   // none when the recorded run did not end

    // Reads `path`. False with `error` naming the file and line ("run.replay:7: input: ...").
    static bool Read(const std::filesystem::path& path, ReplayFile& out, std::string& error);

    // The regular files of a save folder (none when it does not exist yet), for `saves`. False with
    // `error` when one cannot be read.
    static bool ReadSaveFolder(const std::filesystem::path& folder,
                               std::vector<std::pair<std::string, std::string>>& files, std::string& error);
};

// Writes a recording as the run goes: each line reaches the file before the call returns.
class ReplayWriter {
public:
    ReplayWriter() = default;
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    // Creates `path` with `start`'s seed, frame time, level and save files. False with `error`.
    bool Open(const std::filesystem::path& path, const ReplayFile& start, std::string& error);
    void Add(long frame, const engine::InputEvent& event);
    // The last line. False with `error` when this or any earlier line could not be written.
    bool Finish(const ReplayFile::End& end, std::string& error);

private:
    void Line(const std::string& line);

    std::FILE* file = nullptr;
    std::filesystem::path path;
    bool failed = false;
};
