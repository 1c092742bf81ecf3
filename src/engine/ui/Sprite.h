#pragma once
// A picture that images and sprite renderers draw, named by its path without extension. Loading
// only notes where its picture comes from; decoding waits for the renderer, so headless runs never
// read pixels.
//
// A picture comes from <data root>/<path>.png, or, for a path "Art/<Role>" without such a file, from
// the art table (engine/render/ArtTable.h): an emoji of the colour emoji font, drawn at the height the
// table gives. A picture file dropped in later replaces the emoji without touching a level.
#include <memory>
#include <string>

// AssetStore.h leans on declarations of the type registry, which includes it at its end.
#include "engine/data/TypeRegistry.h"

namespace engine {

class Sprite : public Asset {
public:
    // The PNG file, or empty: then the emoji below, or nothing (art may be missing from test data
    // without the layout being wrong).
    const std::string& ImageFile() const { return imageFile; }
    // The emoji's characters (UTF-8) and the font that draws them; empty for file pictures.
    const std::string& Emoji() const { return emoji; }
    const std::string& EmojiFont() const { return emojiFont; }
    // World units a sprite renderer draws the picture tall; 0: its pixels at the renderer's scale.
    float WorldHeight() const { return worldHeight; }
    // A side view looking left, turned to look the way its node walks.
    bool FacesLeft() const { return facesLeft; }

    static std::unique_ptr<Sprite> LoadAsset(AssetStore& store, const std::string& path, std::string& error);

private:
    std::string imageFile;
    std::string emoji;
    std::string emojiFont;
    float worldHeight = 0;
    bool facesLeft = false;
};

}  // namespace engine
