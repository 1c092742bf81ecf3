/*
 * Resolves an asset path to the source of its picture, trying an image file first and then a role
 * in the art table.
 */
#include "engine/ui/Sprite.h"

#include <system_error>

#include "engine/render/ArtTable.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::LoadAsset(AssetStore& store, const std::string& path, std::string& error) {
    auto sprite = std::make_unique<Sprite>();
    const std::filesystem::path file = store.Root() / (path + ".png");
    std::error_code ec;
    // With an error_code a failed lookup counts as no file instead of throwing.
    if (std::filesystem::is_regular_file(file, ec)) {
        sprite->imageFile = file.string();
        return sprite;
    }
    // A missing file outside the role prefix still yields a sprite, just an empty one, whereas a
    // role that the table lacks fails the load.
    if (!path.starts_with(ArtTable::ROLE_PREFIX)) return sprite;
    const ArtTable* table = store.Load<ArtTable>(ArtTable::PATH, &error);
    if (!table) return nullptr;
    const std::string role = path.substr(ArtTable::ROLE_PREFIX.size());
    const ArtTable::Picture* picture = table->Find(role);
    if (!picture) {
        error = ArtTable::PATH + ".json has no role \"" + role + "\"";
        return nullptr;
    }
    sprite->emoji = picture->emoji;
    sprite->emojiFont = table->FontFile();
    sprite->worldHeight = picture->height;
    sprite->facesLeft = picture->facesLeft;
    return sprite;
}

}  // namespace engine
