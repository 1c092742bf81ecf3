/*
 * Opens fonts on demand and closes those that fall out of use. Open returns a cached font and
 * stamps it with the current frame, or loads it and takes its id from IdOf; Sweep advances the
 * frame and closes fonts whose stamp is too old. Ids live in a map of their own that Sweep leaves
 * alone, so a reopened font gets its old id back.
 */
#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Finds a (file, size, outline) key without building a std::string, so lookups never allocate.
struct KeyView {
    const std::string& file;
    int pixelSize;
    int outlinePixels;
};

template <class Map>
auto FindKey(Map& map, const KeyView& key) {
    // The map's transparent std::less<> compares its tuples with this tuple of references.
    // lower_bound gives the first key not below it, so equality still has to be checked.
    auto it = map.lower_bound(std::tie(key.file, key.pixelSize, key.outlinePixels));
    if (it != map.end() && std::get<0>(it->first) == key.file && std::get<1>(it->first) == key.pixelSize &&
        std::get<2>(it->first) == key.outlinePixels)
        return it;
    return map.end();
}

}  // namespace

FontCache::FontCache() {
    if (TTF_WasInit() || TTF_Init() == 0) started = true;
    else LogWarning(std::string("text drawing is off: SDL_ttf did not start: ") + TTF_GetError());
}

FontCache::~FontCache() {
    for (auto& [key, entry] : fonts) TTF_CloseFont(entry.font);
    if (started) TTF_Quit();
}

FontCache::OpenFont* FontCache::Find(const std::string& file, int pixelSize, int outlinePixels) {
    auto it = FindKey(fonts, KeyView{file, pixelSize, outlinePixels});
    return it == fonts.end() ? nullptr : &it->second;
}

_TTF_Font* FontCache::Open(const std::string& file, int pixelSize, int outlinePixels) {
    if (!started || pixelSize < 1) return nullptr;
    if (OpenFont* open = Find(file, pixelSize, outlinePixels)) {
        open->lastFrame = frame;
        return open->font;
    }
    // Failure is remembered by file alone, so one failed size stops attempts at the others.
    if (unopenable.contains(file)) return nullptr;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        LogWarning("font " + file + " does not open; its texts are not drawn: " + TTF_GetError());
        unopenable.insert(file);
        return nullptr;
    }
    TTF_SetFontOutline(font, outlinePixels);
    const std::uint32_t id = IdOf(file, pixelSize, outlinePixels);
    fonts[Key{file, pixelSize, outlinePixels}] = {font, id, frame};
    return font;
}

std::uint32_t FontCache::IdOf(const std::string& file, int pixelSize, int outlinePixels) {
    auto it = FindKey(ids, KeyView{file, pixelSize, outlinePixels});
    if (it != ids.end()) return it->second;
    const std::uint32_t id = nextId++;
    ids[Key{file, pixelSize, outlinePixels}] = id;
    return id;
}

void FontCache::Sweep() {
    ++frame;
    for (auto it = fonts.begin(); it != fonts.end();) {
        // A font last used in frame 100 survives the sweep that reaches frame 700 and closes at
        // 701.
        if (frame - it->second.lastFrame <= KEEP_FRAMES) {
            ++it;
            continue;
        }
        TTF_CloseFont(it->second.font);
        it = fonts.erase(it);
    }
}

}  // namespace engine
