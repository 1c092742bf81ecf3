#include "engine/ui/Sprite.h"

#include <system_error>

namespace engine {

std::unique_ptr<Sprite> Sprite::LoadAsset(AssetStore& store, const std::string& path, std::string& error) {
    auto sprite = std::make_unique<Sprite>();
    const std::filesystem::path file = store.Root() / (path + ".png");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) sprite->imageFile = file.string();
    return sprite;
}

}  // namespace engine
