#pragma once
// Cross-promotion of the publisher's other games. The campaign list comes from the publisher's
// server (the last good reply is kept in the save store for offline runs); games already on the
// device are dropped; each campaign's sprite sheet is downloaded into "CrossPromoData" in the private
// folder. Slots (CrossPromoButton) are filled one campaign after the other, so every showing
// advertises the next game, and at most two sheets are decoded at a time. A default campaign from
// the read-only data folder stands in when nothing was downloaded.
//
// One persistent component for the whole run (Instance()). Addresses from the server are only
// fetched when they are http or https; sheets are size-checked before they are decoded.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Task.h"
#include "platform/device/Device.h"
#include "platform/http/HttpClient.h"
#include "services/config/GameInfo.h"
#include "services/config/PublisherMessages.h"
#include "services/tracking/TrackingManager.h"
#include "services/xpromo/CrossPromoData.h"
#include "shell/singleton/Singletons.h"

namespace Tarvex {

class CrossPromoButton;

// What cross-promotion talks to; nothing is owned and each must outlive the component.
struct CrossPromoServices {
    platform::HttpClient* http = nullptr;  // null: the world's platform::HttpSystem
    engine::Ref<SDK::TrackingManager> tracking;  // null: the first TrackingManager in the loaded scenes
    SDK::AppIdentitySource identity;       // who asks; empty: the device's package id and no user id
};

class CrossPromo : public Utilities::SingletonPersistent<CrossPromo> {
public:
    static constexpr const char* TAG = "[CrossPromo]";
    static constexpr const char* PARSE_TAG = "[CROSSPROMOTE]";
    static constexpr const char* PROMO_API = "player/promo/fetch/v2";  // below the API base address
    static constexpr const char* PROMO_DIR = "CrossPromoData";          // in the private data folder
    static constexpr const char* PROMO_DATA_NAME = "data";
    static constexpr const char* PROMO_DATA_EXT = ".bin";
    static constexpr const char* PROMO_SAVE = "promo_save_v2";          // save-store text: the last good reply
    static constexpr const char* DEFAULT_DATA_PATH = "cp_def.bin";      // read-only folder: one campaign, JSON
    static constexpr const char* DEFAULT_IMAGE_PATH = "cp_def_img.bin"; // read-only folder: its sheet
    static constexpr int REQUEST_TIMEOUT_SECONDS = 5;
    // A sheet or a ping that hangs must not hold the next fetch back for the rest of the run.
    static constexpr int DOWNLOAD_TIMEOUT_SECONDS = 30;
    static constexpr int PING_TIMEOUT_SECONDS = 10;
    static constexpr int MAX_SHEET_SIDE = 4096;  // pixels; larger sheets are refused undecoded

    void SetServices(CrossPromoServices value) { services = std::move(value); }

    // Boot: reads the default campaign and its sheet from the read-only folder, over three frames.
    engine::Task LoadDefaultData();
    // Starts fetching the campaigns and their sheets unless a fetch runs already.
    void CheckCrossPromoLink(const GameInfo& gameInfo);
    bool IsFetching() const { return fetching.IsRunning(); }

    // Fills `button` with the next campaign whose sheet is loaded (sending its impression), else with
    // the default campaign, else hides it; hides it too while cross-promotion is disabled.
    // `allowNativeAds` has no effect in this game.
    void UpdateButton(CrossPromoButton* button, bool allowNativeAds = false);
    // A tap on a slot showing campaign `index` (-1: the default): click event and ping, then the store.
    void OnCrossPromoTap(int index);

    bool HasDefaultCrossPromo() const { return defaultData.texture && defaultData.response; }
    bool HasCrossPromo() const { return !cpData.empty(); }
    bool HasTexture(int index) const;  // false outside 0..count-1
    // Of the default for -1, else of the campaign at `index` clamped to the list; null, "" or zero
    // while the list is empty.
    engine::Texture* GetTexture(int index) const;
    std::string GetGameName(int index) const;
    glm::vec2 GetGridSize(int index) const;

    bool IsEnableCP() const { return isEnableCP; }
    void SetEnableCP(bool value) { isEnableCP = value; }  // the configuration's showCrossPromote

    // The campaigns kept from the last reply, in reply order.
    const std::vector<CrossPromoData>& Campaigns() const { return cpData; }
    const CrossPromoData& DefaultData() const { return defaultData; }
    // The campaign to show next, and the one shown last (-1 before the first).
    int CrossPromoIndex() const { return crossPromoIndex; }
    int LastPromoIndex() const { return lastPromoIndex; }

    // Where the sheet of campaign `index` is kept: "data.bin" for 0, then "data1.bin", "data2.bin"...
    // in the world's private folder; empty when the world has no data folders.
    std::filesystem::path SheetFile(int index) const;
    // Sets the sheet's size, cell size and grid from its texture and response (nothing without both).
    static void UpdateCrossPromoImageInfo(CrossPromoData& data);

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Task CheckingCrossPromoURL(GameInfo gameInfo, platform::HttpClient* http);
    engine::Task DownloadingPromoAsset(std::string URL, int index, platform::HttpClient* http);
    // Takes the campaign list from `body` into cpResponses; false (logged, none) when unreadable.
    bool ReadReply(const std::string& body);
    void ReleaseCampaigns();
    bool PreloadingImage(int index);
    void PreloadNextAfter(int shown);
    void SendImpressionEvent(int index);
    void SendClickEvent(int index);
    void OpenStore(int index);
    void Ping(const std::string& link);
    int Clamped(int index) const;
    platform::HttpClient* Http() const;
    platform::Device* Device() const;
    bool IsAppInstalled(const std::string& bundleId) const;
    SDK::TrackingManager* Tracking();
    SDK::AppIdentity Identity() const;

    CrossPromoServices services;
    bool isEnableCP = false;
    std::optional<std::vector<CrossPromoResponse>> cpResponses;
    std::vector<CrossPromoData> cpData;
    int crossPromoIndex = 0;
    int lastPromoIndex = -1;
    CrossPromoData defaultData;
    engine::TaskHandle fetching;
};

}  // namespace Tarvex
