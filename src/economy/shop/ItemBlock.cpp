/*
 * Draws one shop item and handles the press on it. SetData binds the cell to a list and a
 * position, and a press fetches the item again through Data, so the cell keeps no copy of it. The
 * owned and selected states live in the save store, the balance in MetaController, and the
 * selection is made by the callback given to SetData.
 */
#include "economy/shop/ItemBlock.h"

#include "economy/money/MetaController.h"
#include "economy/money/MoneyHelper.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "shell/persistence/OfflineData.h"

// The result points into the shop's own list, so it holds only as long as that list is not
// resized.
ShopData* ItemBlock::Data() const {
    ShopInfo* shop = _shop.Get();
    if (!shop || _pos < 0) return nullptr;
    const auto pos = static_cast<size_t>(_pos);
    if (_type == ShopType::HAT) return pos < shop->ShopHatsList.size() ? &shop->ShopHatsList[pos] : nullptr;
    return pos < shop->ShopCharsList.size() ? &shop->ShopCharsList[pos] : nullptr;
}

void ItemBlock::SetData(ShopInfo& shop, ShopType type, int pos, std::function<void(int)> action) {
    // These three come first because Data reads them to find the item.
    _shop = &shop;
    _type = type;
    _pos = pos;
    if (action) onClickedMe = std::move(action);
    const ShopData* data = Data();
    if (!data) return;
    if (engine::Image* icon = img.Get(); icon && data->sprire) icon->sprite = data->sprire;
    if (engine::TextLabel* price = txtPrice.Get())
        price->SetText(MoneyHelper::AbbreviateNumber(static_cast<float>(UNLOCKPRICE)));
    const Tarvex::OfflineData saves(GetWorld());
    SetPriceShown(!data->IsUnlock(saves));
    SetBackground(data->IsActive(saves));
}

void ItemBlock::ClickedMe() {
    ShopData* data = Data();
    if (!data) return;
    const Tarvex::OfflineData saves(GetWorld());
    if (data->IsUnlock(saves)) {
        // An owned item costs nothing, so selecting is all a press can do; without a callback it
        // does nothing.
        if (!onClickedMe) return;
        SetPriceShown(false);
        onClickedMe(_pos);
        data->SetUnlock(saves, true);
        return;
    }
    MetaController* meta = MetaController::Instance();
    if (!meta) return;
    // Read once for both the test and the subtraction. A balance of exactly 200000 is enough and
    // leaves 0; 250000 leaves 50000.
    const int32_t balance = meta->Money();
    if (balance < UNLOCKPRICE) {
        meta->NotEnoughMoney();
        return;
    }
    // The item before the money: the balance is written to the disk at once, and that write carries
    // the unlock and the selection made here with it.
    data->SetUnlock(saves, true);
    if (onClickedMe) onClickedMe(_pos);
    data->SetActive(saves, true);
    SetPriceShown(false);
    meta->SetMoney(static_cast<int64_t>(balance) - UNLOCKPRICE);
}

// Only positions are compared, so the caller must use the channel of this cell's own list: a hat
// and a skin can share a position.
void ItemBlock::OnUpdateStoreItem(int pos) { SetBackground(pos == _pos); }

void ItemBlock::SetPriceShown(bool shown) {
    if (engine::Node* price = objPrice.Get()) price->SetActive(shown);
}

void ItemBlock::SetBackground(bool active) {
    if (engine::Image* background = imgBG.Get()) background->SetColor(active ? activeColor : inActiveColor);
}

void ItemBlock::Describe(engine::TypeBuilder& t) {
    t.Field<&ItemBlock::img>("img")
        .Field<&ItemBlock::imgBG>("imgBG")
        .Field<&ItemBlock::objPrice>("objPrice")
        .Field<&ItemBlock::txtPrice>("txtPrice")
        .Field<&ItemBlock::activeColor>("activeColor")
        .Field<&ItemBlock::inActiveColor>("inActiveColor")
        .Operation<&ItemBlock::ClickedMe>("ClickedMe")
        .Operation<&ItemBlock::OnUpdateStoreItem>("OnUpdateStoreItem");
}

ENGINE_REGISTER_COMPONENT(ItemBlock, "ItemBlock")
