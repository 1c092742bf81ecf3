#pragma once
// A decoded picture: materials and effects hold it by path, and pictures downloaded at run time
// (cross-promotion art, remote banners) are decoded from their bytes.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// AssetStore.h leans on declarations of the type registry, which includes it at its end.
#include "engine/data/TypeRegistry.h"

namespace engine {

class Texture : public Asset {
public:
    int Width() const { return width; }    // pixels
    int Height() const { return height; }  // pixels
    // Width x Height RGBA pixels, 8 bits a channel, rows from the top.
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    // The pixels to change in place (a canvas painted on the CPU); each call counts as a change, which
    // the renderer sees by the revision and uploads before it draws the picture next.
    std::vector<std::uint8_t>& EditPixels() {
        ++revision;
        return pixels;
    }
    std::uint64_t Revision() const { return revision; }

    // Decodes a PNG or JPEG held in memory. The size is read from the header first, and a picture
    // wider than maxWidth or taller than maxHeight is refused without being decoded, so a hostile
    // download cannot make us allocate gigabytes. nullptr with the reason in error on refusal or on
    // bytes that do not decode.
    static std::unique_ptr<Texture> Decode(std::string_view bytes, int maxWidth, int maxHeight,
                                           std::string* error = nullptr);

    // Reads and decodes a PNG or JPEG file of the game's own data (sides up to MAX_FILE_SIDE).
    // nullptr with the reason in error when the file does not open or decode.
    static std::unique_ptr<Texture> DecodeFile(const std::filesystem::path& file, std::string* error = nullptr);

    // A picture of width x height RGBA pixels (rows from the top) made in code: a screenshot, a test's
    // expectation. nullptr when the pixels do not fill the size.
    static std::unique_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // The picture as PNG file bytes, for the caller to write (empty when encoding fails).
    std::string EncodePng() const;

    // <data root>/<path>.png, or <path>.jpg when there is no PNG.
    static std::unique_ptr<Texture> LoadAsset(AssetStore& store, const std::string& path, std::string& error);

    // The largest side accepted from the game's own data files.
    static constexpr int MAX_FILE_SIDE = 8192;

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint64_t revision = 0;
};

}  // namespace engine
