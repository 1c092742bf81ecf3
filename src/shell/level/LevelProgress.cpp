/*
 * Turns level names into 128-bit keys and a set of such keys into the bytes of the progress file
 * and back. Encode and Decode share one fixed layout, 4 header bytes and then 16 per record, so a
 * change to either must be made in both. All numbers pass through the two little-endian helpers,
 * which keeps the bytes the same whatever the host's byte order.
 */
#include "shell/level/LevelProgress.h"

#include <algorithm>

#include "platform/crypto/Md5.h"

namespace {

// Runs from the last byte down, so the first ends up lowest: bytes 34 12 (hex) give 0x12, then
// 0x1234.
uint64_t ReadLittleEndian(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void WriteLittleEndian(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

LevelHash LevelHash::Of(std::string_view levelName) {
    const platform::Md5Digest digest = platform::Md5(levelName);
    return {ReadLittleEndian(digest.data(), 8), ReadLittleEndian(digest.data() + 8, 8)};
}

// The set's operator< rests on this, so it also fixes the record order Encode writes.
int LevelHash::CompareTo(const LevelHash& other) const {
    if (high != other.high) return high < other.high ? -1 : 1;
    if (low != other.low) return low < other.low ? -1 : 1;
    return 0;
}

std::string LevelProgress::Encode(const std::set<LevelHash>& completed) {
    std::string bytes;
    bytes.reserve(4 + 16 * completed.size());
    WriteLittleEndian(bytes, DATA_VERSION, 2);
    WriteLittleEndian(bytes, completed.size(), 2);
    for (const LevelHash& h : completed) {
        WriteLittleEndian(bytes, h.low, 8);
        WriteLittleEndian(bytes, h.high, 8);
    }
    return bytes;
}

bool LevelProgress::Decode(std::string_view bytes, std::set<LevelHash>& completed, std::string& error) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 2) {
        error = "the file ends before its version";
        return false;
    }
    // Tested before the count is required, so a file of two zero bytes is valid and adds nothing.
    if (ReadLittleEndian(p, 2) == 0) return true;
    if (bytes.size() < 4) {
        error = "the file ends before its record count";
        return false;
    }
    // At least 4 bytes are present here, so the subtraction below cannot wrap. With a count of 3
    // in a 40-byte file, (40 - 4) / 16 leaves 2 whole records, which are added before the error is
    // returned.
    const size_t count = ReadLittleEndian(p + 2, 2);
    // Only whole records count: a cut-off one is no completed level.
    const size_t whole = std::min<size_t>(count, (bytes.size() - 4) / 16);
    for (size_t i = 0; i < whole; ++i)
        completed.insert({ReadLittleEndian(p + 4 + 16 * i, 8), ReadLittleEndian(p + 12 + 16 * i, 8)});
    if (whole < count) {
        error = "the file ends after " + std::to_string(whole) + " of " + std::to_string(count) + " records";
        return false;
    }
    // All counted records are present by now, so a difference can only mean extra bytes.
    if (bytes.size() != 4 + 16 * count) {
        error = std::to_string(bytes.size() - 4 - 16 * count) + " bytes follow the last record";
        return false;
    }
    return true;
}
