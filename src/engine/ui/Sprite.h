#pragma once
// A picture that images and sprite renderers draw, named by its path without extension. Loading
// only notes where its image file is; decoding waits for the renderer, so headless runs never read
// pixels.
#include <memory>
#include <string>

// AssetStore.h leans on declarations of the type registry, which includes it at its end.
#include "engine/data/TypeRegistry.h"

namespace engine {

class Sprite : public Asset {
public:
    // <data root>/<path>.png when that file exists, otherwise empty: the sprite still loads, as art
    // may be missing from test data without the layout being wrong.
    const std::string& ImageFile() const { return imageFile; }

    static std::unique_ptr<Sprite> LoadAsset(AssetStore& store, const std::string& path, std::string& error);

private:
    std::string imageFile;
};

}  // namespace engine
