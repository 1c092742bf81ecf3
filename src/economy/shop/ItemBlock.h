#pragma once
// One cell of the shop's grid: an item's icon on a background that shows whether it is the selected
// one, and a price mark while it is locked. A press on a locked item buys it when the balance
// allows (every item costs UNLOCKPRICE) and selects it; a press on an owned item selects it.
//
// A purchase cannot be half done: the item is unlocked and selected in the save store first, and
// the balance is written after, with the store's write to the disk, which is one file replaced
// atomically. So a crash leaves the money and the item as they were, or both changed; never the
// money spent without the item.
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "economy/shop/ShopInfo.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

class ItemBlock : public engine::Component {
public:
    static constexpr int32_t UNLOCKPRICE = 200000;

    // --- scene data (the cell templates)
    engine::Ref<engine::Image> img;             // the item's icon
    engine::Ref<engine::Image> imgBG;           // the cell's background
    engine::Ref<engine::Node> objPrice;         // shown while the item is locked
    engine::Ref<engine::TextLabel> txtPrice;    // the price on the mark; may be unset
    glm::vec4 activeColor{1, 0.82f, 0.2f, 1};   // background of the selected item
    glm::vec4 inActiveColor{1, 1, 1, 0.85f};    // background of the others

    // --- state
    engine::Ref<ShopInfo> _shop;
    ShopType _type = ShopType::CHARACTER;
    int _pos = 0;                               // the item's position in its list
    std::function<void(int)> onClickedMe;       // selects the item at the position

    // Shows the item at `pos` of the shop's list of `type`: its icon, the price mark while it is
    // locked, the background of an active or other item. `action` is kept when given.
    void SetData(ShopInfo& shop, ShopType type, int pos, std::function<void(int)> action);
    // The item shown; null before SetData or when the position is outside the list.
    ShopData* Data() const;
    // The player's press (bound in the templates).
    void ClickedMe();
    // The selection moved to `pos` of this cell's list (its change channel calls it).
    void OnUpdateStoreItem(int pos);

    static void Describe(engine::TypeBuilder& t);

private:
    void SetPriceShown(bool shown);
    void SetBackground(bool active);
};
