/*
 * Loads the shop's catalogue from JSON and keeps ownership and selection in the save store.
 * LoadAsset fills the two lists; queries and changes afterwards take the store to work on, and the
 * asset itself holds no player state. SellectChar and SellectHat share Select, which writes the
 * store and then raises the channel. The selection is stored as a list index but ownership under
 * the item's name, so reordering a list moves the selection, and renaming an item loses its
 * ownership.
 */
#include "economy/shop/ShopInfo.h"

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/events/Events.h"
#include "platform/storage/AtomicFile.h"
#include "shell/persistence/OfflineData.h"

const std::vector<std::pair<std::string, int>>& EnumNames(ShopType) {
    static const std::vector<std::pair<std::string, int>> names{{"HAT", 0}, {"CHARACTER", 1}};
    return names;
}

// An item named "Cap" uses the keys "Cap_Unlock" and "Cap_Active", both false until written. Hats
// and skins share this key space, so a name must be unique across both lists or two items would be
// owned together.
bool ShopData::IsUnlock(const Tarvex::OfflineData& saves) const { return saves.GetBool(name + "_Unlock", false); }
void ShopData::SetUnlock(const Tarvex::OfflineData& saves, bool value) const { saves.SetBool(name + "_Unlock", value); }
bool ShopData::IsActive(const Tarvex::OfflineData& saves) const { return saves.GetBool(name + "_Active", false); }
void ShopData::SetActive(const Tarvex::OfflineData& saves, bool value) const { saves.SetBool(name + "_Active", value); }

// The default -1 equals no list index, so no hat counts as selected until one is chosen, while the
// default 0 names the first skin.
int ShopInfo::currentHat(const Tarvex::OfflineData& saves) const { return saves.GetInt(CURRENT_HAT, -1); }
int ShopInfo::currentChar(const Tarvex::OfflineData& saves) const { return saves.GetInt(CURRENT_CHAR, 0); }

// One body serves both lists, whose element types differ. With three items and pos 7, pos becomes
// 0: 0 is stored, the first item is unlocked, the active flags are written true, false, false, and
// the channel gets 0, not 7.
template <class List>
void ShopInfo::Select(const Tarvex::OfflineData& saves, List& list, int pos, Events::IntEvent* channel, const char* key) {
    if (pos < 0 || pos >= static_cast<int>(list.size())) pos = 0;
    saves.SetInt(key, pos);
    if (!list.empty()) {  // an empty catalogue has nothing to unlock
        list[pos].SetUnlock(saves, true);
        // Each item's flag is written, so the earlier selection is cleared without having to know
        // which it was.
        for (size_t i = 0; i < list.size(); ++i) list[i].SetActive(saves, static_cast<int>(i) == pos);
    }
    // Told last: the models that hear it read the selection from the store.
    if (channel) channel->Raise(pos);
}

void ShopInfo::SellectChar(const Tarvex::OfflineData& saves, int pos) {
    Select(saves, ShopCharsList, pos, CharChangeEvent.Get(), CURRENT_CHAR);
}
void ShopInfo::SellectHat(const Tarvex::OfflineData& saves, int pos) {
    Select(saves, ShopHatsList, pos, HatChangeEvent.Get(), CURRENT_HAT);
}

// A stored 5 in a list of four gives the first skin; the stored value itself is left alone. The
// pointer leads into the list and is not the caller's to free.
const ShopCharacterData* ShopInfo::GetCharacterData(const Tarvex::OfflineData& saves) const {
    if (ShopCharsList.empty()) return nullptr;
    const int pos = currentChar(saves);
    return pos >= 0 && pos < static_cast<int>(ShopCharsList.size()) ? &ShopCharsList[pos] : &ShopCharsList.front();
}

namespace {

using nlohmann::json;

// Reads an optional asset path; false with the error set when it is there but unusable.
template <class T>
bool ReadAsset(engine::AssetStore& store, const json& item, const char* key, const std::string& where,
               engine::Ref<T>& out, std::string& error) {
    // Missing and null both mean "not given": out stays as it was and the read succeeds. The test
    // has to come first, as a const JSON object must not be indexed by a key it lacks.
    if (!item.contains(key) || item[key].is_null()) return true;
    if (!item[key].is_string()) {
        // The prefix is empty for keys at the top of the file, so an error reads
        // "characters[2].sprite: ..." for an item but "charChangeEvent: ..." for a channel.
        error = (where.empty() ? "" : where + ".") + key + ": expected an asset path";
        return false;
    }
    std::string why;
    T* asset = store.Load<T>(item[key].get<std::string>(), &why);
    if (!asset) {
        error = (where.empty() ? "" : where + ".") + key + ": " + why;
        return false;
    }
    out = asset;
    return true;
}

bool ReadItem(engine::AssetStore& store, const json& item, const std::string& where, ShopData& out, std::string& error) {
    // The name is required because the save keys are built from it; the sprite may be left out.
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || item["name"].get<std::string>().empty()) {
        error = where + ".name: expected the item's name";
        return false;
    }
    out.name = item["name"].get<std::string>();
    return ReadAsset(store, item, "sprite", where, out.sprire, error);
}

}  // namespace

std::unique_ptr<ShopInfo> ShopInfo::LoadAsset(engine::AssetStore& store, const std::string& path, std::string& error) {
    const std::string file = path + ".json";
    std::string text;
    if (!platform::ReadFileBytes(store.Root() / file, text, &error)) return nullptr;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // which the next test catches.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file + ": not a JSON object";
        return nullptr;
    }
    auto info = std::make_unique<ShopInfo>();
    // Puts the file name before a message from the readers. Returning null drops the partly filled
    // info, so one bad item fails the whole load.
    auto fail = [&](std::string message) {
        error = file + ": " + std::move(message);
        return nullptr;
    };
    std::string why;
    for (const char* list : {"hats", "characters"}) {
        // A list that is left out stays empty and is no error.
        if (!doc.contains(list)) continue;
        if (!doc[list].is_array()) return fail(std::string(list) + ": expected a list of items");
        for (size_t i = 0; i < doc[list].size(); ++i) {
            const json& item = doc[list][i];
            const std::string where = std::string(list) + "[" + std::to_string(i) + "]";
            if (std::string(list) == "hats") {
                ShopHatData hat;
                if (!ReadItem(store, item, where, hat, why)) return fail(why);
                info->ShopHatsList.push_back(std::move(hat));
            } else {
                ShopCharacterData skin;
                if (!ReadItem(store, item, where, skin, why) ||
                    !ReadAsset(store, item, "bodyTextureBoy", where, skin.bodyTextureBoy, why))
                    return fail(why);
                info->ShopCharsList.push_back(std::move(skin));
            }
        }
    }
    // Both channels are optional; Select skips the raise when its channel is unset.
    if (!ReadAsset(store, doc, "charChangeEvent", "", info->CharChangeEvent, why) ||
        !ReadAsset(store, doc, "hatChangeEvent", "", info->HatChangeEvent, why))
        return fail(why);
    return info;
}
