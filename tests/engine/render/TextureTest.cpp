#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/data/AssetStore.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    return Texture::FromPixels(width, height, rgba)->EncodePng();
}

// RGBA pixels of a width x height picture where every pixel differs from the others.
std::vector<std::uint8_t> Gradient(int width, int height) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60), 7,
                                     static_cast<std::uint8_t>(255 - x - y)});
    return rgba;
}

}  // namespace

TEST(Texture, DecodesPngAndJpegToRgbaRowsFromTheTop) {
    const std::vector<std::uint8_t> rgba = Gradient(3, 2);
    std::string error;
    auto png = Texture::Decode(EncodePng(3, 2, rgba), 16, 16, &error);
    ASSERT_NE(png, nullptr) << error;
    EXPECT_EQ(png->Width(), 3);
    EXPECT_EQ(png->Height(), 2);
    EXPECT_EQ(png->Pixels(), rgba);

    // An empty data chunk before the first one with bytes adds nothing (the decoder alone would copy
    // it into a null pointer).
    std::string withEmptyChunk = EncodePng(3, 2, rgba);
    withEmptyChunk.insert(8 + 25, std::string("\0\0\0\0IDAT\0\0\0\0", 12));  // after the header chunk
    auto same = Texture::Decode(withEmptyChunk, 16, 16, &error);
    ASSERT_NE(same, nullptr) << error;
    EXPECT_EQ(same->Pixels(), rgba);

    // A JPEG has no alpha and is lossy: only its size and the filled-in alpha are exact.
    std::string jpegBytes;
    stbi_write_jpg_to_func(AppendBytes, &jpegBytes, 3, 2, 4, rgba.data(), 90);
    auto jpeg = Texture::Decode(jpegBytes, 16, 16, &error);
    ASSERT_NE(jpeg, nullptr) << error;
    EXPECT_EQ(jpeg->Width(), 3);
    EXPECT_EQ(jpeg->Height(), 2);
    ASSERT_EQ(jpeg->Pixels().size(), 3u * 2u * 4u);
    EXPECT_EQ(jpeg->Pixels()[3], 255);

    // A progressive JPEG names table slots in scans that do not decode with them.
    auto progressive = Texture::DecodeFile(GAME_TEST_DATA_DIR "/render/Progressive.jpg", &error);
    ASSERT_NE(progressive, nullptr) << error;
    EXPECT_EQ(progressive->Width(), 12);
    EXPECT_EQ(progressive->Height(), 10);
}

TEST(Texture, RefusesOversizedBrokenAndForeignBytes) {
    const std::string small = EncodePng(3, 2, Gradient(3, 2));
    // A header announcing a huge picture with no pixel data behind it: the size check must refuse
    // it from the header, before any decoding is tried.
    std::string huge = small.substr(0, 33);
    huge[16] = huge[20] = huge[17] = huge[21] = 0;
    huge[18] = huge[22] = 0x27;
    huge[19] = huge[23] = 0x10;  // 10000 x 10000
    // A JPEG whose first Huffman table claims 16 x 255 codes: the decoder itself would write them past
    // the end of its table.
    std::string longTable;
    stbi_write_jpg_to_func(AppendBytes, &longTable, 3, 2, 4, Gradient(3, 2).data(), 90);
    const size_t table = longTable.find("\xFF\xC4");
    ASSERT_NE(table, std::string::npos);
    for (size_t i = 0; i < 16; ++i) longTable[table + 5 + i] = '\xFF';
    // The same JPEG with its scan decoding the first component with table slot 3, never defined.
    std::string undefinedTable;
    stbi_write_jpg_to_func(AppendBytes, &undefinedTable, 3, 2, 4, Gradient(3, 2).data(), 90);
    const size_t scan = undefinedTable.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    undefinedTable[scan + 6] = '\x33';
    struct Case {
        const char* name;
        std::string bytes;
        int maxWidth, maxHeight;
        const char* reason;
    };
    const Case cases[] = {
        {"too wide", small, 2, 16, "exceeds the limit of 2x16"},
        {"too tall", small, 16, 1, "exceeds the limit of 16x1"},
        {"huge header only", huge, 4096, 4096, "10000x10000 exceeds"},
        {"cut short", small.substr(0, small.size() / 2), 16, 16, "cannot decode"},
        {"not an image", "GIF89a and then some", 16, 16, "not a PNG or JPEG"},
        {"a JPEG Huffman table too long", longTable, 16, 16, "Huffman table holds more than 256 codes"},
        {"the same after fill bytes", "\xFF\xFF" + longTable, 16, 16, "Huffman table holds more than 256 codes"},
        {"a JPEG scan with a table never defined", undefinedTable, 16, 16, "Huffman table that was never defined"},
        // The decoder would first allocate the 1.4 GB the chunk claims.
        {"a PNG data chunk longer than the bytes", small.substr(0, 33) + std::string("RIDAIDAT", 8) + "x", 16, 16,
         "data chunk runs past the end"},
        {"empty", "", 16, 16, "no image bytes"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Texture::Decode(c.bytes, c.maxWidth, c.maxHeight, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    EXPECT_NE(Texture::Decode(small, 3, 2), nullptr) << "a picture exactly at the limit is accepted";
}

TEST(Texture, LoadsFromTheDataFolderByPathWithoutExtension) {
    World world;
    auto* store = world.AddSystem(std::make_unique<AssetStore>(GAME_TEST_DATA_DIR "/render"));
    std::string error;
    Texture* checker = store->Load<Texture>("Textures/Checker", &error);
    ASSERT_NE(checker, nullptr) << error;
    EXPECT_EQ(checker->Width(), 2);
    EXPECT_EQ(checker->Pixels()[0], 255);
    EXPECT_EQ(checker->Pixels()[15], 128) << "alpha of the last pixel";

    EXPECT_EQ(store->Load<Texture>("Textures/Missing", &error), nullptr);
    EXPECT_EQ(error, "Textures/Missing: no image file (.png or .jpg)");
}
