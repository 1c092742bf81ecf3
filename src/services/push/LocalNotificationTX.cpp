/*
 * Reads a notification's two text ids from a JSON file below the asset store's root. On failure it
 * returns null and leaves the reason in `error`.
 */
#include "services/push/LocalNotificationTX.h"

#include "engine/scene/JsonFile.h"

namespace Tarvex {

std::unique_ptr<LocalNotificationTX> LocalNotificationTX::LoadAsset(engine::AssetStore& store, const std::string& path,
                                                                    std::string& error) {
    const std::string file = path + ".json";
    engine::Json root;
    if (!engine::ReadJsonFile(store.Root(), file, root, error)) return nullptr;
    if (!root.is_object()) {
        error = file + ": expected record, not " + engine::JsonKindName(root);
        return nullptr;
    }
    auto notification = std::make_unique<LocalNotificationTX>();
    // Each key is paired with the member it fills, so both go through the same checks.
    for (auto [key, field] : {std::pair{"AlertTitleID", &notification->AlertTitleID},
                              std::pair{"AlertDescriptionID", &notification->AlertDescriptionID}}) {
        auto it = root.find(key);
        // A missing key is allowed and leaves its text empty; a key with a value of another kind
        // rejects the whole asset.
        if (it == root.end()) continue;
        if (!it->is_string()) {
            error = file + ": field '" + key + "': expected text, not " + engine::JsonKindName(*it);
            return nullptr;
        }
        *field = it->get<std::string>();
    }
    return notification;
}

}  // namespace Tarvex
