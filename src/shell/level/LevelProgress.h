#pragma once
// The player's progress as "game.bin" holds it: the set of completed levels, each as the MD5 hash of
// its name, so a level keeps its completed state wherever it moves in the list and a renamed level
// is new.
//
// Byte form, little-endian: the version (16 bits; 0 means no progress), the record count (16 bits),
// then per record the hash as two 64-bit halves, low first, records sorted by hash.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

// MD5 digest of a level name: low = bytes 0-7, high = bytes 8-15, each read little-endian.
struct LevelHash {
    uint64_t low = 0;
    uint64_t high = 0;
    static LevelHash Of(std::string_view levelName);
    int CompareTo(const LevelHash& other) const;  // by high, then low: -1, 0 or 1
    friend bool operator<(const LevelHash& a, const LevelHash& b) { return a.CompareTo(b) < 0; }
    friend bool operator==(const LevelHash&, const LevelHash&) = default;
};

namespace LevelProgress {

constexpr uint16_t DATA_VERSION = 1;

std::string Encode(const std::set<LevelHash>& completed);
// Adds the records of `bytes` to `completed`. False, with `error` saying what is wrong, when they are
// cut short or go on past their last record; the whole records before the fault are added all the
// same.
bool Decode(std::string_view bytes, std::set<LevelHash>& completed, std::string& error);

}  // namespace LevelProgress
