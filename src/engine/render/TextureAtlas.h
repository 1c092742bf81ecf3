#pragma once
// Pictures packed into a few large GL textures (pages), so that sprites, emoji and glyphs of many
// kinds draw in long batches. Pictures are added once and stay for the atlas's life; pages grow in
// number as needed. Pages that changed get their mipmaps made again in EndUpdates, so pictures drawn
// smaller than they were rasterised stay smooth.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/AtlasPacker.h"

namespace engine {

class TextureAtlas {
public:
    struct Entry {
        unsigned texture = 0;       // the page's GL texture; 0: not placed
        glm::vec4 uv{0, 0, 1, 1};   // left u, top v, right u, bottom v
        glm::ivec2 size{0};         // pixels
    };

    static constexpr int PAGE_SIZE = 1024;
    static constexpr int PADDING = 4;

    explicit TextureAtlas(bool mipmaps) : packer(PAGE_SIZE, PADDING), mipmaps(mipmaps) {}
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Copies width x height RGBA pixels (rows from the top, `pitch` bytes apart) into the atlas. An
    // entry with texture 0 when the picture is larger than a page.
    Entry Add(const std::uint8_t* rgba, int width, int height, int pitch);
    // Makes the mipmaps of the pages changed since the last call.
    void EndUpdates();
    // Frees every page; entries handed out before are void.
    void Clear();
    int PageCount() const { return static_cast<int>(pages.size()); }

private:
    struct Page {
        unsigned texture = 0;
        bool changed = false;
    };

    AtlasPacker packer;
    bool mipmaps;
    std::vector<Page> pages;
};

}  // namespace engine
