/*
 * Builds a PNG in memory: MakeCheckerPng lays out raw RGBA rows, wraps them in a zlib stream that
 * compresses nothing, and frames header, pixels and end mark as chunks. PutBig32 and PutChunk
 * append to the string they are given, so the order of calls is the order of bytes in the image.
 */
#include "publisher-server/PngSheet.h"

#include <array>

namespace publisher {
namespace {

uint32_t Crc32(const std::string& bytes, size_t from) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = from; i < bytes.size(); ++i) crc = table[(crc ^ static_cast<uint8_t>(bytes[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void PutBig32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutChunk(std::string& png, const char* type, const std::string& data) {
    PutBig32(png, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so its start is taken after
    // the length is written.
    const size_t typeStart = png.size();
    png.append(type, 4).append(data);
    PutBig32(png, Crc32(png, typeStart));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string StoredZlib(const std::string& raw) {
    std::string out = {0x78, 0x01};
    constexpr size_t BLOCK = 65535;
    size_t offset = 0;
    // Runs once even for empty input, as the stream needs a final block. The 131200 raw bytes of a
    // 256 x 128 image become blocks of 65535, 65535 and 130.
    do {
        const size_t length = std::min(BLOCK, raw.size() - offset);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<char>(length & 0xFF));
        out.push_back(static_cast<char>(length >> 8));
        out.push_back(static_cast<char>(~length & 0xFF));
        out.push_back(static_cast<char>((~length >> 8) & 0xFF));
        out.append(raw, offset, length);
        offset += length;
    } while (offset < raw.size());
    uint32_t a = 1, b = 0;
    // Adler-32 of the raw bytes. Both sums stay below 65521, so each fits its 16-bit half.
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(out, (b << 16) | a);
    return out;
}

}  // namespace

std::string MakeCheckerPng(uint32_t width, uint32_t height, uint32_t cell) {
    std::string raw;
    raw.reserve((width * 4 + 1) * height);
    for (uint32_t y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (uint32_t x = 0; x < width; ++x) {
            // With a cell of 64, pixel (70, 10) gives 1 + 0, odd, so dark. A cell of 0 skips the
            // division and leaves one colour.
            const bool dark = cell > 0 && ((x / cell) + (y / cell)) % 2 == 1;
            raw.append(dark ? std::string("\x20\x40\xA0\xFF", 4) : std::string("\xF0\xC0\x30\xFF", 4));
        }
    }
    std::string header;
    PutBig32(header, width);
    PutBig32(header, height);
    header.append({8, 6, 0, 0, 0});  // 8 bits per channel, RGBA, deflate, no filter choice, no interlace

    std::string png = "\x89PNG\r\n\x1A\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace publisher
