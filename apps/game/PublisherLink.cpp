#include "PublisherLink.h"

#include <filesystem>
#include <map>
#include <random>

#include "platform/http/WebAddress.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolders.h"
#include "publisher-server/PublisherServer.h"
#include "services/config/RemoteConfig.h"
#include "shell/persistence/Base64.h"
#include "shell/persistence/SaveFiles.h"

namespace {

// A token for one run against the in-process server, when the environment sets none: the server and
// the game must agree, and no fixed value may stand in the code.
std::string RunToken() {
    std::random_device random;
    std::string token;
    for (int i = 0; i < 4; ++i) token += std::to_string(random());
    return token;
}

}  // namespace

PublisherLink::PublisherLink() = default;
PublisherLink::~PublisherLink() {
    if (server) server->Stop();
}

bool PublisherLink::Open(const LaunchOptions& options, const std::string& saveFolder, std::string& error) {
    if (!options.server && options.apiUrl.empty()) return true;
    const platform::DataFolders folders(saveFolder, options.dataFolder);
    Tarvex::GameInfo info;
    if (!Tarvex::GameInfo::LoadInstalled(folders, info, error)) return false;
    std::string address = options.apiUrl;
    if (options.server) {
        if (info.tarvexToken.empty()) info.tarvexToken = RunToken();
        logFile = (folders.Private() / "publisher-requests.jsonl").string();
        server = std::make_unique<publisher::PublisherServer>(publisher::PublisherServer::Options{info.tarvexToken, logFile});
        if (!server->Start(0)) {
            error = "the publisher test server did not start";
            return false;
        }
        // The server hands out the game's own level list, under its own id, so the whole game is
        // played online and the log shows which configuration the game took.
        std::string bytes;
        if (platform::ReadFileBytes(folders.ReadOnly() / Tarvex::SDK::RemoteConfig::DEFAULT_CONFIG_FILE, bytes, &error)) {
            auto installed = Tarvex::Utils::ConvertByteArrayToSerializeObject<Tarvex::GameConfig>(bytes);
            if (installed.ok && installed.value) {
                installed.value->cfgId = "server-config";
                installed.value->showCrossPromote = true;
                server->SetDocument("current.json", installed.value->ToJson());
            }
        }
        address = server->BaseUrl();
    }
    if (!platform::IsWebAddress(address)) {
        error = "--api " + address + ": not an http or https address";
        return false;
    }
    if (address.back() != '/') address += '/';
    info.apiURL = Tarvex::Utils::EncodeBase64(address);
    gameInfo = info;
    return true;
}

std::string PublisherLink::RequestSummary() const {
    if (!server) return {};
    std::map<std::string, int> counts;
    for (const publisher::RecordedRequest& request : server->Requests()) ++counts[request.endpoint];
    std::string summary;
    for (const auto& [endpoint, count] : counts) summary += "  " + endpoint + ": " + std::to_string(count) + "\n";
    return summary;
}
