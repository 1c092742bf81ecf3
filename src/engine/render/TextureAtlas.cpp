/*
 * Collects small pictures into shared texture pages. Add lets the packer choose a place, creates
 * pages up to that one, uploads the pixels and returns the texture with its uv range. Changed
 * pages are only marked, and EndUpdates rebuilds their mipmaps in one go. The calls need the GL
 * context that owns the pages.
 */
#include "engine/render/TextureAtlas.h"

#include <epoxy/gl.h>

namespace engine {

TextureAtlas::~TextureAtlas() {
    for (const Page& page : pages) glDeleteTextures(1, &page.texture);
}

TextureAtlas::Entry TextureAtlas::Add(const std::uint8_t* rgba, int width, int height, int pitch) {
    AtlasPacker::Place place;
    // A picture the packer cannot place yields an empty entry.
    if (!packer.Add(width, height, place)) return {};
    while (static_cast<int>(pages.size()) <= place.page) {
        Page page;
        glGenTextures(1, &page.texture);
        glBindTexture(GL_TEXTURE_2D, page.texture);
        // A new page is clear, so the padding around every picture is transparent.
        const std::vector<std::uint8_t> clear(static_cast<size_t>(PAGE_SIZE) * PAGE_SIZE * 4, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, PAGE_SIZE, PAGE_SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
        // With mipmaps on, a new page cannot be sampled until EndUpdates has built its levels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        pages.push_back(page);
    }
    Page& page = pages[static_cast<size_t>(place.page)];
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Counted in pixels: a pitch of 256 bytes is 64. It is reset below so other uploads read
    // tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, place.x, place.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    page.changed = true;
    const float size = PAGE_SIZE;
    return {page.texture,
            {place.x / size, place.y / size, (place.x + width) / size, (place.y + height) / size},
            {width, height}};
}

void TextureAtlas::Clear() {
    for (const Page& page : pages) glDeleteTextures(1, &page.texture);
    // Entries handed out earlier now name deleted textures, so their holders must drop them.
    pages.clear();
    packer = AtlasPacker(PAGE_SIZE, PADDING);
}

void TextureAtlas::EndUpdates() {
    for (Page& page : pages) {
        if (!page.changed) continue;
        page.changed = false;
        if (!mipmaps) continue;
        glBindTexture(GL_TEXTURE_2D, page.texture);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

}  // namespace engine
