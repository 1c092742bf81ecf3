#pragma once
// The TrueType fonts the renderer has open, by file, pixel size and outline width. SDL_ttf makes one
// font object per size, and labels animate through sizes, so a font left unused for a while closes.
// A file that does not open is reported once and not tried again.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

struct _TTF_Font;

namespace engine {

class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    bool Started() const { return started; }
    // The font, opened on first use; nullptr when the file does not open (one warning per file).
    // The font stays valid until Sweep closes it: at least until the next frame.
    _TTF_Font* Open(const std::string& file, int pixelSize, int outlinePixels);
    // A small number naming the font for glyph keys; the same for the same file, size and outline.
    std::uint32_t IdOf(const std::string& file, int pixelSize, int outlinePixels);
    // Call once a frame: closes fonts unused for KEEP_FRAMES frames.
    void Sweep();

    static constexpr long KEEP_FRAMES = 600;

private:
    using Key = std::tuple<std::string, int, int>;
    struct OpenFont {
        _TTF_Font* font = nullptr;  // owned
        std::uint32_t id = 0;
        long lastFrame = 0;
    };
    OpenFont* Find(const std::string& file, int pixelSize, int outlinePixels);

    bool started = false;
    long frame = 0;
    std::uint32_t nextId = 1;
    std::map<Key, OpenFont, std::less<>> fonts;
    std::map<Key, std::uint32_t, std::less<>> ids;  // every font ever opened keeps its id
    std::set<std::string, std::less<>> unopenable;
};

}  // namespace engine
