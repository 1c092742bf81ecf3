#include "engine/render/Texture.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <fstream>
#include <iterator>
#include <system_error>

// The decoder is third-party C; its own warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

// Two things the JPEG decoder trips over in Huffman tables, refused here before it sees them; null when
// there are none. It builds a table without checking that its code counts add up to at most 256, and
// then writes past the end of the table: a hostile download could overwrite memory. And it decodes a
// scan with whichever of its four table slots the scan names, defined or not, reading symbols through
// the uninitialised slot at indices of any size. The walk follows the stream as the decoder reads it:
// segments by their length, the tables of a DHT segment one after the other as the decoder consumes
// them, and anything else (scan data, padding) byte by byte up to the next marker.
const char* JpegHuffmanFault(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    auto byteAt = [&](size_t at) -> size_t { return at < size ? p[at] : 0; };  // the decoder reads 0 past the end
    // The decoder takes the bytes for a JPEG when they open with its start-of-image marker, fill
    // bytes (0xFF) allowed before it; anything else goes to the PNG decoder.
    size_t at = 1;
    if (byteAt(0) != 0xFF) return nullptr;
    while (byteAt(at) == 0xFF) ++at;
    if (byteAt(at) != 0xD8) return nullptr;
    ++at;
    bool defined[2][4] = {};  // [DC, AC][slot]
    bool progressive = false;
    while (at + 1 < size) {
        const unsigned char marker = p[at + 1];
        const bool noLength = marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8) || marker == 0xFF;
        if (p[at] != 0xFF || marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xD9) break;  // end of image
        if (noLength) {
            at += 2;
            continue;
        }
        const size_t length = byteAt(at + 2) << 8 | byteAt(at + 3);
        if (marker == 0xC2) progressive = true;
        if (marker == 0xC4) {
            long left = static_cast<long>(length) - 2;
            size_t table = at + 4;
            while (left > 0) {
                const size_t kind = byteAt(table) >> 4, slot = byteAt(table) & 15;
                if (kind <= 1 && slot <= 3) defined[kind][slot] = true;  // else the decoder refuses it
                size_t codes = 0;
                for (size_t i = 1; i <= 16; ++i) codes += byteAt(table + i);
                if (codes > 256) return "a JPEG Huffman table holds more than 256 codes";
                table += 17 + codes;
                left -= static_cast<long>(17 + codes);
            }
        }
        if (marker == 0xDA) {
            // The tables the scan decodes with: both in a sequential picture; in a progressive one the
            // DC table in a first DC scan, the AC table in an AC scan, none in a DC refinement.
            const size_t components = byteAt(at + 4);
            const size_t spectralStart = byteAt(at + 5 + 2 * components);
            const size_t approximationHigh = byteAt(at + 7 + 2 * components) >> 4;
            const bool usesDc = !progressive || (spectralStart == 0 && approximationHigh == 0);
            const bool usesAc = !progressive || spectralStart != 0;
            for (size_t c = 0; c < components; ++c) {
                const size_t dc = byteAt(at + 6 + 2 * c) >> 4, ac = byteAt(at + 6 + 2 * c) & 15;
                if ((usesDc && dc <= 3 && !defined[0][dc]) || (usesAc && ac <= 3 && !defined[1][ac]))
                    return "a JPEG scan uses a Huffman table that was never defined";
            }
        }
        at += 2 + length;
    }
    return nullptr;
}

// Two things the PNG decoder trips over in the chunks it reads (up to the end chunk). It copies each
// data chunk into a buffer that it makes with the first chunk that has bytes, so an empty first chunk
// is copied into a null pointer; an empty data chunk adds nothing to the picture, so such chunks are
// left out (`withoutEmptyData`, when there are any). And it grows that buffer to the length a data
// chunk claims before it looks for the bytes, so four bytes of a hostile download could make it
// allocate gigabytes; a data chunk longer than the bytes left can never decode, so it is refused
// (`dataPastEnd`).
struct PngChunks {
    bool dataPastEnd = false;
    std::optional<std::string> withoutEmptyData;
};

PngChunks ScanPngChunks(std::string_view bytes) {
    static constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1a\n";
    PngChunks scan;
    if (!bytes.starts_with(SIGNATURE)) return scan;
    size_t at = SIGNATURE.size(), kept = 0;  // bytes before `kept` are already in `withoutEmptyData`
    auto byteAt = [&](size_t i) -> uint64_t { return static_cast<unsigned char>(bytes[i]); };
    while (at + 8 <= bytes.size()) {
        const uint64_t length = byteAt(at) << 24 | byteAt(at + 1) << 16 | byteAt(at + 2) << 8 | byteAt(at + 3);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "IEND") break;
        const bool fits = length <= bytes.size() - at - 8;
        if (type == "IDAT" && !fits) {
            scan.dataPastEnd = true;
            return scan;
        }
        if (type == "IDAT" && length == 0) {
            if (!scan.withoutEmptyData) scan.withoutEmptyData.emplace();
            scan.withoutEmptyData->append(bytes.substr(kept, at - kept));
            kept = std::min(bytes.size(), at + 12);  // length, type and check sum
        }
        if (!fits) break;  // cut short: the decoder says so
        at += 12 + length;
    }
    if (scan.withoutEmptyData && kept < bytes.size()) scan.withoutEmptyData->append(bytes.substr(kept));
    return scan;
}

}  // namespace

std::unique_ptr<Texture> Texture::Decode(std::string_view bytes, int maxWidth, int maxHeight, std::string* error) {
    // The decoder counts bytes in an int.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        Fail(error, bytes.empty() ? "no image bytes" : "image too large to decode");
        return nullptr;
    }
    if (const char* fault = JpegHuffmanFault(bytes)) {
        Fail(error, std::string("not a PNG or JPEG image: ") + fault);
        return nullptr;
    }
    const PngChunks png = ScanPngChunks(bytes);
    if (png.dataPastEnd) {
        Fail(error, "cannot decode image: a PNG data chunk runs past the end of the bytes");
        return nullptr;
    }
    if (png.withoutEmptyData) bytes = *png.withoutEmptyData;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        Fail(error, std::string("not a PNG or JPEG image: ") + stbi_failure_reason());
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > maxWidth || h > maxHeight) {
        Fail(error, "image of " + std::to_string(w) + "x" + std::to_string(h) + " exceeds the limit of " +
                        std::to_string(maxWidth) + "x" + std::to_string(maxHeight));
        return nullptr;
    }
    stbi_uc* decoded = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!decoded) {
        Fail(error, std::string("cannot decode image: ") + stbi_failure_reason());
        return nullptr;
    }
    auto texture = std::make_unique<Texture>();
    texture->width = w;
    texture->height = h;
    texture->pixels.assign(decoded, decoded + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(decoded);
    return texture;
}

std::unique_ptr<Texture> Texture::DecodeFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "the file does not open";
        return nullptr;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Decode(bytes, MAX_FILE_SIDE, MAX_FILE_SIDE, error);
}

std::unique_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return nullptr;
    auto texture = std::make_unique<Texture>();
    texture->width = width;
    texture->height = height;
    texture->pixels = std::move(rgba);
    return texture;
}

std::string Texture::EncodePng() const {
    std::string bytes;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &bytes, width, height, 4, pixels.data(), width * 4)) bytes.clear();
    return bytes;
}

std::unique_ptr<Texture> Texture::LoadAsset(AssetStore& store, const std::string& path, std::string& error) {
    for (const char* extension : {".png", ".jpg"}) {
        const std::string file = path + extension;
        std::error_code missing;
        if (!std::filesystem::exists(store.Root() / file, missing)) continue;
        std::string reason;
        std::unique_ptr<Texture> texture = DecodeFile(store.Root() / file, &reason);
        if (!texture) error = file + ": " + reason;
        return texture;
    }
    error = path + ": no image file (.png or .jpg)";
    return nullptr;
}

}  // namespace engine
