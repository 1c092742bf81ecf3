#pragma once
// The shop's catalogue and the player's selection, one data asset shared by the shop screen and the
// character models. Items are bought once and stay unlocked; the selection is stored in the save
// store of the world that asks ("currentChar", "currentHat") and announced on the two change channels.
//
// File (data/<path>.json):
//   {"hats": [{"name": "Cap", "sprite": "UI/Shop/Cap"}],
//    "characters": [{"name": "Classic", "sprite": "UI/Shop/Classic", "bodyTextureBoy": "Textures/BoyClassic"}],
//    "charChangeEvent": "Events/CharChange", "hatChangeEvent": "Events/HatChange"}
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace Events {
class IntEvent;
}
namespace Tarvex {
class OfflineData;
}

enum class ShopType { HAT = 0, CHARACTER = 1 };
const std::vector<std::pair<std::string, int>>& EnumNames(ShopType);

// One item. Its owned and selected states live in the save store under name + "_Unlock" and
// name + "_Active".
struct ShopData {
    std::string name;
    engine::Ref<engine::Sprite> sprire;  // the icon in the shop

    bool IsUnlock(const Tarvex::OfflineData& saves) const;
    void SetUnlock(const Tarvex::OfflineData& saves, bool value) const;
    bool IsActive(const Tarvex::OfflineData& saves) const;
    void SetActive(const Tarvex::OfflineData& saves, bool value) const;
};

struct ShopCharacterData : ShopData {
    engine::Ref<engine::Texture> bodyTextureBoy;  // body texture of the boy model with this skin
};

struct ShopHatData : ShopData {};

class ShopInfo : public engine::Asset {
public:
    static constexpr const char* CURRENT_HAT = "currentHat";
    static constexpr const char* CURRENT_CHAR = "currentChar";

    std::vector<ShopHatData> ShopHatsList;
    std::vector<ShopCharacterData> ShopCharsList;
    engine::Ref<Events::IntEvent> CharChangeEvent;
    engine::Ref<Events::IntEvent> HatChangeEvent;

    int currentHat(const Tarvex::OfflineData& saves) const;   // -1: no hat
    int currentChar(const Tarvex::OfflineData& saves) const;  // 0 on a new install

    // Selects the item at pos (a position outside the list selects the first item): stores the
    // position, unlocks the item, makes it the only active one, then raises the change channel.
    void SellectChar(const Tarvex::OfflineData& saves, int pos);
    void SellectHat(const Tarvex::OfflineData& saves, int pos);
    // The selected skin, or the first one when the stored position is outside the list; nullptr when
    // the list is empty.
    const ShopCharacterData* GetCharacterData(const Tarvex::OfflineData& saves) const;

    static std::unique_ptr<ShopInfo> LoadAsset(engine::AssetStore& store, const std::string& path, std::string& error);

private:
    template <class List>
    void Select(const Tarvex::OfflineData& saves, List& list, int pos, Events::IntEvent* channel, const char* key);
};
