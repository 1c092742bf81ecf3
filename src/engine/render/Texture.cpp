#include "engine/render/Texture.h"

#include <climits>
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

}  // namespace

std::unique_ptr<Texture> Texture::Decode(std::string_view bytes, int maxWidth, int maxHeight, std::string* error) {
    // The decoder counts bytes in an int.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        Fail(error, bytes.empty() ? "no image bytes" : "image too large to decode");
        return nullptr;
    }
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
