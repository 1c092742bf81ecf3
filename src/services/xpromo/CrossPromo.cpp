/*
 * Fetches a campaign list, downloads one sheet per campaign and rotates the campaigns through the
 * buttons. A reply is parsed into cpResponses, filtered into cpData, and from then on a campaign's
 * position in cpData is its identity: it names the sheet file, selects the texture and is the
 * index that buttons hand back on a tap. Downloading only fills files; decoding happens later,
 * when PreloadingImage is asked for a position. UpdateButton drives the rotation through
 * crossPromoIndex and lastPromoIndex, and index -1 stands for the default campaign throughout.
 */
#include "services/xpromo/CrossPromo.h"

#include <algorithm>
#include <system_error>

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "platform/http/HttpSystem.h"
#include "platform/http/HttpTask.h"
#include "platform/http/WebAddress.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolders.h"
#include "services/tracking/EventsDef.h"
#include "services/xpromo/CrossPromoButton.h"
#include "services/xpromo/StoreLink.h"
#include "shell/frametasks/StreamingAssets.h"
#include "shell/persistence/Logger.h"
#include "shell/persistence/OfflineData.h"
#include "shell/persistence/RequestBuilder.h"

namespace Tarvex {
namespace {

// Returns null after logging when the bytes cannot be decoded or exceed the side limit; `origin`
// only names the source in the log.
std::unique_ptr<engine::Texture> DecodeSheet(const std::string& bytes, const std::string& origin) {
    std::string error;
    auto texture = engine::Texture::Decode(bytes, CrossPromo::MAX_SHEET_SIDE, CrossPromo::MAX_SHEET_SIDE, &error);
    if (!texture) Logger::Error(origin + ": " + error, CrossPromo::PARSE_TAG);
    return texture;
}

}  // namespace

std::filesystem::path CrossPromo::SheetFile(int index) const {
    const platform::DataFolders* folders = platform::DataFolders::Of(GetWorld());
    if (!folders) return {};
    const std::string number = index == 0 ? std::string() : std::to_string(index);
    return folders->Private() / PROMO_DIR / (PROMO_DATA_NAME + number + PROMO_DATA_EXT);
}

// A 1024 x 512 sheet with cells of 256 gives a grid of 4 x 2. The division is in floating point
// and nothing is rounded, so a width of 1000 would give 3.90625 columns.
void CrossPromo::UpdateCrossPromoImageInfo(CrossPromoData& data) {
    if (!data.texture || !data.response) return;
    data.textureSize = {data.texture->Width(), data.texture->Height()};
    // A size of 0 or less would divide the sheet into nothing (or by zero); the default stands then.
    if (!data.response->resolution.empty()) {
        const std::optional<int> width = data.response->CellWidth();
        // When the resolution text yields no width at all, the cell size already in `data` is
        // kept.
        if (width) data.cellSize = *width > 0 ? *width : CrossPromoData::DEFAULT_CELL_SIZE;
    }
    data.gridSize = data.textureSize / static_cast<float>(data.cellSize);
}

engine::Task CrossPromo::LoadDefaultData() {
    std::string text, bytes;
    // The callback writes to a local by reference, which holds across the wait because the locals
    // live in the coroutine's frame.
    std::function<void(const std::string&)> takeText = [&text](const std::string& t) { text = t; };
    co_await Utils::GetStreamingAssetText(GetWorld(), DEFAULT_DATA_PATH, std::move(takeText));
    if (!text.empty()) {
        CrossPromoResponse response;
        std::string error;
        if (CrossPromoResponse::Parse(text, response, error)) defaultData.response = std::move(response);
        else Logger::Error(std::string(DEFAULT_DATA_PATH) + ": " + error, PARSE_TAG);
    }
    // The waits put parsing the text, decoding the sheet and computing the grid in separate
    // frames.
    co_await engine::NextFrame();
    std::function<void(const std::string&)> takeBytes = [&bytes](const std::string& b) { bytes = b; };
    co_await Utils::GetStreamingAssetData(GetWorld(), DEFAULT_IMAGE_PATH, std::move(takeBytes));
    if (!bytes.empty()) {
        defaultData.texture = DecodeSheet(bytes, DEFAULT_IMAGE_PATH);
        if (defaultData.texture) defaultData.textureSize = {defaultData.texture->Width(), defaultData.texture->Height()};
    }
    co_await engine::NextFrame();
    // Runs last because it needs both halves; if either the text or the sheet failed to load, it
    // changes nothing.
    UpdateCrossPromoImageInfo(defaultData);
}

void CrossPromo::CheckCrossPromoLink(const GameInfo& gameInfo) {
    // The running task includes the sheet downloads, so this also keeps two fetches from writing
    // the same numbered files and rebuilding cpData under each other.
    if (IsFetching()) return;
    platform::HttpClient* http = Http();
    if (!http) {
        Logger::Error("no HTTP client in this world", TAG);
        return;
    }
    fetching = StartTask(CheckingCrossPromoURL(gameInfo, http));
}

// Settles on a list first, from the server or else from the save store, then replaces cpData and
// downloads the sheets one by one. The parameters are copies because the task runs on after
// CheckCrossPromoLink has returned.
engine::Task CrossPromo::CheckingCrossPromoURL(GameInfo gameInfo, platform::HttpClient* http) {
    const SDK::AppIdentity identity = Identity();
    const std::string body =
        Utils::GetBodyRawFromSerializeClass(CrossPromoRequest{identity.txUid, identity.platform, identity.bundleId});
    const std::string apiBase = gameInfo.ApiBase();
    // The old cpData stays on show until the request is settled, but with cpResponses empty its
    // impressions and clicks send no pings, only tracking events.
    cpResponses.reset();
    if (!body.empty() && !apiBase.empty()) {
        platform::HttpResponse reply;
        co_await platform::SendAndWait(
            *http, Utils::GetRequest(apiBase + PROMO_API, "POST", gameInfo.tarvexToken, body, REQUEST_TIMEOUT_SECONDS),
            reply);
        if (reply.isNetworkError || reply.isHttpError) Logger::Error("Error: " + reply.error, TAG);
        else if (reply.status == 200 && ReadReply(reply.body)) OfflineData(GetWorld()).SetString(PROMO_SAVE, reply.body);
    } else {
        Logger::Error("cannot build the campaign request", TAG);
    }
    // Reached without a list after a network or HTTP error, a status other than 200, an unreadable
    // body or a request that could not be built; all of them fall back to the stored reply.
    if (!cpResponses) {
        const std::string stored = OfflineData(GetWorld()).GetString(PROMO_SAVE);
        // Only a stored reply that is itself unreadable is forgotten; a broken answer from the
        // server must not cost us the last good one.
        if (!stored.empty() && !ReadReply(stored)) OfflineData(GetWorld()).SetString(PROMO_SAVE, "");
    }

    // Happens even when no list was found, so the old campaigns are gone and UpdateButton turns to
    // the default.
    ReleaseCampaigns();
    if (!cpResponses) co_return;
    // Positions are counted after this filter. If the reply holds A, B and C and B is installed, C
    // gets position 1 and its sheet goes into "data1.bin".
    for (const CrossPromoResponse& campaign : *cpResponses)
        if (!IsAppInstalled(campaign.bundleId)) cpData.push_back({campaign, nullptr});

    for (int i = 0; i < static_cast<int>(cpData.size()); ++i) {
        const std::string link = cpData[i].response->imageLink;
        if (link.empty()) {
            co_await engine::NextFrame();
            continue;
        }
        // Downloads run in sequence, each with its own timeout: four sheets that hang for 30
        // seconds each keep IsFetching() true for about two minutes.
        co_await DownloadingPromoAsset(link, i, http);
        co_await engine::NextFrame();
        co_await engine::NextFrame();
    }
    // Only the first sheet is decoded here; the others wait on disk until the rotation comes near
    // them.
    if (!cpData.empty()) PreloadingImage(0);
}

// Serves both server replies and the stored one. Parsing goes into a local list, so cpResponses
// ends up either complete or empty, never half filled.
bool CrossPromo::ReadReply(const std::string& body) {
    std::vector<CrossPromoResponse> campaigns;
    std::string error;
    if (CrossPromoResponse::ParseList(body, campaigns, error)) {
        cpResponses = std::move(campaigns);
        return true;
    }
    Logger::Error(error, PARSE_TAG);
    cpResponses.reset();
    return false;
}

void CrossPromo::ReleaseCampaigns() {
    cpData.clear();
    // The old position would point at an unrelated campaign in the next list, and UpdateButton
    // would then drop that one's texture. crossPromoIndex is kept, since UpdateButton wraps it to
    // the new length.
    lastPromoIndex = -1;
}

engine::Task CrossPromo::DownloadingPromoAsset(std::string URL, int index, platform::HttpClient* http) {
    const std::filesystem::path file = SheetFile(index);
    if (file.empty()) {
        Logger::Error("campaign " + std::to_string(index) + ": this world has no data folders", TAG);
        co_return;
    }
    std::error_code error;
    // The sheet kept in this place may belong to another campaign of an earlier list: it goes first,
    // so a failed download leaves no sheet rather than a wrong one.
    std::filesystem::remove(file, error);
    if (!platform::IsWebAddress(URL)) {
        Logger::Error("campaign " + std::to_string(index) + ": field 'imageLink' is not an http or https address", TAG);
        co_return;
    }
    // A folder that already exists is no error, and success clears `error`, so a failed remove
    // above does not end the download here.
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        Logger::Error("cannot create '" + file.parent_path().string() + "': " + error.message(), TAG);
        co_return;
    }
    // No token is passed, unlike in the campaign request, because this address comes from the
    // reply and may belong to any host.
    platform::HttpRequest request = Utils::GetRequest(URL, "GET", std::nullopt, "", DOWNLOAD_TIMEOUT_SECONDS);
    request.downloadFile = file.string();
    platform::HttpResponse reply;
    co_await platform::SendAndWait(*http, std::move(request), reply);
    // A failure is only logged; the caller's loop goes on with the next campaign.
    if (reply.isNetworkError || reply.isHttpError) Logger::Error("Error: " + reply.error, TAG);
}

// Returns true when the campaign at `index` has a decoded sheet afterwards, whether it was loaded
// before or just now. A failed attempt leaves the texture null, so a later call reads the file
// again.
bool CrossPromo::PreloadingImage(int index) {
    if (index < 0 || index >= static_cast<int>(cpData.size())) return false;
    CrossPromoData& data = cpData[index];
    if (data.texture) return true;
    const std::filesystem::path file = SheetFile(index);
    std::error_code missing;
    // The error_code overload keeps exists() from throwing on a file system error; such a file
    // counts as missing.
    if (file.empty() || !std::filesystem::exists(file, missing)) return false;
    std::string bytes, error;
    if (!platform::ReadFileBytes(file, bytes, &error)) {
        Logger::Error(error, PARSE_TAG);
        return false;
    }
    data.texture = DecodeSheet(bytes, file.string());
    UpdateCrossPromoImageInfo(data);
    return data.texture != nullptr;
}

void CrossPromo::PreloadNextAfter(int shown) {
    // Campaigns whose sheet is missing or broken are passed over here, so the rotation moves on to
    // the next good one instead of showing the same campaign again and again.
    const int n = static_cast<int>(cpData.size());
    // With four campaigns and 3 on show, this tries 0, 1 and 2 in that order and stops at the
    // first that loads. The shown one is never tried, so a single campaign means no work.
    for (int step = 1; step < n; ++step)
        if (PreloadingImage((shown + step) % n)) return;
}

// Shows the first decoded campaign at or after crossPromoIndex, frees the one shown before and
// prepares the next. Each call that shows a campaign counts as an impression and moves the
// rotation on, so call it once per showing and not every frame.
void CrossPromo::UpdateButton(CrossPromoButton* button, bool) {
    if (!button) return;
    if (!isEnableCP) {
        button->Hide();
        return;
    }
    const int n = static_cast<int>(cpData.size());
    if (n > 0) {
        // Wraps an index left over from a longer list: 5 with three campaigns becomes 2. Adding n
        // before the second remainder also brings a negative value into range, as % keeps the sign
        // of its left operand.
        crossPromoIndex = ((crossPromoIndex % n) + n) % n;
        int shown = crossPromoIndex;
        for (int step = 0; step < n; ++step) {
            if (cpData[(crossPromoIndex + step) % n].texture) {
                shown = (crossPromoIndex + step) % n;
                break;
            }
        }
        // Still false when the scan found no texture, as while sheets are downloading; control
        // then falls through to the default campaign.
        if (cpData[shown].texture) {
            SendImpressionEvent(shown);
            button->SetContent(shown);
            // Only the sheet on show and the next one stay decoded.
            if (lastPromoIndex >= 0 && lastPromoIndex != shown && HasTexture(lastPromoIndex))
                cpData[lastPromoIndex].texture.reset();
            lastPromoIndex = shown;
            crossPromoIndex = (shown + 1) % n;
            // If campaign 0 of three is shown and sheet 1 is broken, this loads sheet 2; the next
            // call starts at 1, finds no texture there and shows 2. With one campaign the next
            // equals the shown, so its sheet simply stays loaded.
            if (crossPromoIndex != shown && !cpData[crossPromoIndex].texture) PreloadNextAfter(shown);
            return;
        }
    }
    // The default campaign is shown without an impression event or a ping.
    if (HasDefaultCrossPromo()) button->SetContent(-1);
    else button->Hide();
}

void CrossPromo::OnCrossPromoTap(int index) {
    SendClickEvent(index);
    OpenStore(index);
}

bool CrossPromo::HasTexture(int index) const {
    return index >= 0 && index < static_cast<int>(cpData.size()) && cpData[index].texture;
}

// The list must not be empty: the upper bound would be -1, below the lower one, which std::clamp
// does not allow. Callers test for that first. With three campaigns, 7 becomes 2 and -5 becomes 0.
int CrossPromo::Clamped(int index) const { return std::clamp(index, 0, static_cast<int>(cpData.size()) - 1); }

// The texture remains owned by its campaign entry and is destroyed when UpdateButton moves on or a
// new list arrives, so ask again rather than keep the pointer.
engine::Texture* CrossPromo::GetTexture(int index) const {
    if (index == -1) return defaultData.texture.get();
    return cpData.empty() ? nullptr : cpData[Clamped(index)].texture.get();
}

std::string CrossPromo::GetGameName(int index) const {
    // Only exactly -1 selects the default; other negative values are clamped to the first
    // campaign. The pointer is null when the list is empty.
    const std::optional<CrossPromoResponse>* response =
        index == -1 ? &defaultData.response : cpData.empty() ? nullptr : &cpData[Clamped(index)].response;
    return response && *response ? (*response)->name : std::string();
}

glm::vec2 CrossPromo::GetGridSize(int index) const {
    if (index == -1) return defaultData.gridSize;
    return cpData.empty() ? glm::vec2(0, 0) : cpData[Clamped(index)].gridSize;
}

void CrossPromo::SendImpressionEvent(int index) {
    if (index == -1 || cpData.empty()) return;
    // Dereferencing is allowed because each cpData entry is created with its response and none is
    // cleared later.
    const CrossPromoResponse& campaign = *cpData[Clamped(index)].response;
    if (SDK::TrackingManager* tracking = Tracking())
        tracking->SendCrossPromoEvent(SDK::EventsDef::IMPRESSION_CROSS_PROMO, campaign.campaignId);
    if (cpResponses) Ping(campaign.impressionLink);
}

void CrossPromo::SendClickEvent(int index) {
    if (index == -1 || cpData.empty()) return;
    const CrossPromoResponse& campaign = *cpData[Clamped(index)].response;
    if (SDK::TrackingManager* tracking = Tracking())
        tracking->SendCrossPromoEvent(SDK::EventsDef::CLICKED_CROSS_PROMO, campaign.campaignId);
    if (cpResponses) Ping(campaign.clickedLink);
}

void CrossPromo::Ping(const std::string& link) {
    if (link.empty()) return;
    if (!platform::IsWebAddress(link)) {
        Logger::Error("a campaign ping is not an http or https address", TAG);
        return;
    }
    // Nobody reads the answer; the client drops it when it comes.
    if (platform::HttpClient* http = Http())
        http->Send(Utils::GetRequest(link, "GET", std::nullopt, "", PING_TIMEOUT_SECONDS), {});
}

// Unlike the click event, this also acts for the default campaign, so a tap on it opens the store
// without being tracked.
void CrossPromo::OpenStore(int index) {
    const std::optional<CrossPromoResponse>* response =
        index == -1 ? &defaultData.response : cpData.empty() ? nullptr : &cpData[Clamped(index)].response;
    if (!response || !*response) return;
    const std::optional<std::string> link = StoreLink((*response)->bundleId, (*response)->campaignId);
    if (!link) {
        Logger::Error("campaign '" + (*response)->campaignId + "': field 'bundleId' is not a package id", TAG);
        return;
    }
    if (platform::Device* device = Device()) device->OpenUrl(*link);
}

platform::HttpClient* CrossPromo::Http() const {
    return services.http ? services.http : platform::HttpSystem::ClientOf(GetWorld());
}

platform::Device* CrossPromo::Device() const {
    return platform::Device::Of(GetWorld());
}

bool CrossPromo::IsAppInstalled(const std::string& bundleId) const {
    const platform::Device* device = Device();
    // Without a device nothing counts as installed, so the filter keeps every campaign.
    return device && device->IsAppInstalled(bundleId);
}

SDK::TrackingManager* CrossPromo::Tracking() {
    // The component found is remembered in services.tracking; the world is searched again only
    // while that reference yields null.
    if (!services.tracking.Get() && GetWorld()) services.tracking = GetWorld()->FindComponent<SDK::TrackingManager>();
    return services.tracking.Get();
}

SDK::AppIdentity CrossPromo::Identity() const {
    if (services.identity) return services.identity();
    SDK::AppIdentity identity;
    if (const platform::Device* device = Device()) identity.bundleId = device->PackageId();
    return identity;
}

void CrossPromo::Describe(engine::TypeBuilder& t) {
    t.Operation<&CrossPromo::SetEnableCP>("SetEnableCP").Operation<&CrossPromo::OnCrossPromoTap>("OnCrossPromoTap");
}

}  // namespace Tarvex

ENGINE_REGISTER_COMPONENT(Tarvex::CrossPromo, "Tarvex.CrossPromo")
