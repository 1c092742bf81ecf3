/*
 * Turns a recorded run into lines of text and back. ReplayWriter puts the header and starting
 * state down in Open, one line per event in Add and the closing line in Finish, all through Line,
 * which stops writing after the first failure. Read checks the header and hands each later
 * complete line to ReadLine, which validates it against what `out` already holds, so the order of
 * the lines matters.
 */
#include "shell/replay/ReplayFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>

#include "platform/storage/AtomicFile.h"
#include "shell/persistence/Base64.h"

namespace {

constexpr const char* HEADER = "FGREPLAY1";

// Without a precision, to_chars picks the shortest digits that read back to the same value, and it
// ignores the locale; Parse is its counterpart.
template <typename Number>
std::string Text(Number value) {
    char buffer[64];
    const auto [end, failure] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return failure == std::errc() ? std::string(buffer, end) : std::string("0");
}

template <typename Number>
bool Parse(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, out);
    // The whole text has to be used up: "12x" stops at the x and fails, although `out` has already
    // received 12.
    return !text.empty() && failure == std::errc() && stop == end;
}

const char* KindName(engine::InputEvent::Kind kind) {
    switch (kind) {
    case engine::InputEvent::Kind::DOWN: return "down";
    case engine::InputEvent::Kind::MOVE: return "move";
    case engine::InputEvent::Kind::UP: return "up";
    }
    return "?";
}

bool KindOf(const std::string& name, engine::InputEvent::Kind& out) {
    // Searching through KindName keeps the reading and writing spellings the same.
    for (auto kind : {engine::InputEvent::Kind::DOWN, engine::InputEvent::Kind::MOVE, engine::InputEvent::Kind::UP})
        if (name == KindName(kind)) {
            out = kind;
            return true;
        }
    return false;
}

// The words of a line, split at single spaces (names and base-64 hold none).
std::vector<std::string> Words(const std::string& line, size_t most) {
    std::vector<std::string> words;
    size_t at = 0;
    // The last word takes the rest of the line, spaces included: with `most` 4, "end 2210 ab
    // played 4" gives "end", "2210", "ab" and "played 4".
    while (words.size() + 1 < most) {
        const size_t space = line.find(' ', at);
        if (space == std::string::npos) break;
        words.push_back(line.substr(at, space - at));
        at = space + 1;
    }
    words.push_back(line.substr(at));
    return words;
}

// One line's record into `out`; false with `error` saying what is wrong with it.
bool ReadLine(const std::string& line, ReplayFile& out, std::string& error) {
    const std::string key = line.substr(0, line.find(' '));
    if (out.end) {
        error = "nothing may follow the end line";
        return false;
    }
    if (key == "seed" || key == "dt" || key == "level") {
        const std::vector<std::string> w = Words(line, 2);
        // The size test comes first, so w[1] exists in the later ones. The level is stored before
        // its emptiness is tested, and a repeated line overwrites the earlier value.
        const bool ok = w.size() == 2 && (key == "seed"    ? Parse(w[1], out.seed)
                                          : key == "dt"    ? Parse(w[1], out.frameSeconds) && out.frameSeconds > 0 &&
                                                                 out.frameSeconds <= 1
                                                           : (out.level = w[1], !w[1].empty()));
        if (!ok) error = key + ": not a " + (key == "level" ? "level name" : key == "dt" ? "frame time in (0, 1]" : "seed");
        return ok;
    }
    if (key == "save") {
        const std::vector<std::string> w = Words(line, 3);
        // A save stands for a file directly in the save folder, so a name that would lead to
        // another folder is refused.
        if (w.size() != 3 || w[1].empty() || w[1].find('/') != std::string::npos || w[1] == "." || w[1] == "..") {
            error = "save: needs a plain file name and its bytes";
            return false;
        }
        std::string bytes = Tarvex::Utils::DecodeBase64(w[2]);
        // An empty result means failure only when there was text to decode; an empty file is
        // written with nothing after the second space and is accepted.
        if (bytes.empty() && !w[2].empty()) {
            error = "save " + w[1] + ": the bytes are not base-64";
            return false;
        }
        out.saves.emplace_back(w[1], std::move(bytes));
        return true;
    }
    if (key == "input") {
        const std::vector<std::string> w = Words(line, 6);
        ReplayFile::Input input;
        // The sixth word holds everything left on the line, so extra words make the y coordinate
        // fail to parse.
        if (w.size() != 6 || !Parse(w[1], input.frame) || input.frame < 1 || !KindOf(w[2], input.event.kind) ||
            !Parse(w[3], input.event.pointer) || !Parse(w[4], input.event.position.x) ||
            !Parse(w[5], input.event.position.y)) {
            error = "input: needs a frame (from 1), down, move or up, a pointer id and two screen coordinates";
            return false;
        }
        // Equal frames are fine, since one frame can handle several events; only a step back is
        // refused.
        if (!out.inputs.empty() && input.frame < out.inputs.back().frame) {
            error = "input: frame " + w[1] + " comes after frame " + Text(out.inputs.back().frame);
            return false;
        }
        out.inputs.push_back(input);
        return true;
    }
    if (key == "end") {
        const std::vector<std::string> w = Words(line, 4);
        ReplayFile::End end;
        if (w.size() != 4 || !Parse(w[1], end.frames) || end.frames < 1 || w[2].empty()) {
            error = "end: needs the frame count, the state hash and the result";
            return false;
        }
        // Frames never decrease in `inputs`, so the last one is the highest and checking it covers
        // the rest.
        if (!out.inputs.empty() && out.inputs.back().frame > end.frames) {
            error = "end: " + w[1] + " frames, but an input comes on frame " + Text(out.inputs.back().frame);
            return false;
        }
        end.hash = w[2];
        end.result = w[3];
        out.end = std::move(end);
        return true;
    }
    error = "unknown record \"" + key + "\"";
    return false;
}

}  // namespace

bool ReplayFile::Read(const std::filesystem::path& path, ReplayFile& out, std::string& error) {
    std::string bytes;
    if (!platform::ReadFileBytes(path, bytes, &error)) return false;
    // Reset only once the bytes are in: a file that cannot be read leaves `out` as it was, while a
    // bad line leaves it partly filled.
    out = ReplayFile{};
    std::istringstream lines(bytes);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string where = path.string() + ":" + std::to_string(number) + ": ";
        if (number == 1) {
            if (line != HEADER) {
                error = where + "not a recording (the first line must be " + HEADER + ")";
                return false;
            }
            continue;
        }
        // getline hits the end of the data only on a line without its newline, so a half-written
        // "input 41" is dropped instead of being read as a record. The header is checked before
        // this and passes without a newline.
        if (lines.eof()) break;  // the last line of a run killed while writing it, cut short
        std::string why;
        if (!ReadLine(line, out, why)) {
            error = where + why;
            return false;
        }
    }
    if (number == 0) {
        error = path.string() + ":1: empty, not a recording";
        return false;
    }
    return true;
}

bool ReplayFile::ReadSaveFolder(const std::filesystem::path& folder,
                                std::vector<std::pair<std::string, std::string>>& files, std::string& error) {
    files.clear();
    std::error_code missing;
    // The error_code form reports a missing folder as false instead of throwing, which leaves the
    // list empty and counts as success.
    if (!std::filesystem::is_directory(folder, missing)) return true;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".tmp") continue;
        std::string bytes;
        if (!platform::ReadFileBytes(entry.path(), bytes, &error)) return false;
        files.emplace_back(entry.path().filename().string(), std::move(bytes));
    }
    // Directory iteration has no specified order; sorting by name gives the same list for the same
    // files.
    std::sort(files.begin(), files.end());
    return true;
}

// A writer destroyed before Finish leaves a file without an end line, which Read accepts with
// `end` unset.
ReplayWriter::~ReplayWriter() {
    if (file) std::fclose(file);
}

bool ReplayWriter::Open(const std::filesystem::path& to, const ReplayFile& start, std::string& error) {
    path = to;
    // Binary mode keeps each newline a single byte on platforms that would translate it, and an
    // existing file is emptied.
    file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot create " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    Line(HEADER);
    Line("seed " + Text(start.seed));
    Line("dt " + Text(start.frameSeconds));
    if (!start.level.empty()) Line("level " + start.level);
    for (const auto& [name, bytes] : start.saves) Line("save " + name + " " + Tarvex::Utils::EncodeBase64(bytes));
    // Line records failures in `failed`, so one test here covers every line above.
    if (failed) error = "cannot write " + path.string();
    return !failed;
}

// Reports nothing itself: a failed write here comes out in Finish.
void ReplayWriter::Add(long frame, const engine::InputEvent& event) {
    Line("input " + Text(frame) + " " + KindName(event.kind) + " " + Text(event.pointer) + " " +
         Text(event.position.x) + " " + Text(event.position.y));
}

bool ReplayWriter::Finish(const ReplayFile::End& end, std::string& error) {
    Line("end " + Text(end.frames) + " " + end.hash + " " + end.result);
    // fclose can fail too, so its result counts. The handle is cleared afterwards because the
    // destructor would otherwise close it a second time.
    if (file && std::fclose(file) != 0) failed = true;
    file = nullptr;
    if (failed) error = "cannot write " + path.string();
    return !failed;
}

void ReplayWriter::Line(const std::string& line) {
    // After one failed write the later lines are dropped, so the file never continues past a gap.
    if (!file || failed) return;
    // Flushed line by line: a run killed on the way leaves every event it handled in the file.
    failed = std::fputs((line + "\n").c_str(), file) < 0 || std::fflush(file) != 0;
}
