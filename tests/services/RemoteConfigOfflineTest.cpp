// The loader's offline paths (cache and installed default) and what the request looks like on the
// wire, with the scripted client.
#include "platform/http/ScriptedHttpClient.h"
#include "platform/storage/AtomicFile.h"
#include "services/RemoteConfigFixture.h"
#include "support/CapturedLog.h"

namespace {

class RemoteConfigScripted : public RemoteConfigRun {
protected:
    // The client is handed to the HTTP system, which owns it. The pointer is then fetched back
    // through Client(), and the cast is valid because the object was created here with that very
    // type.
    RemoteConfigScripted()
        : RemoteConfigRun(std::make_unique<platform::ScriptedHttpClient>()),
          scripted(static_cast<platform::ScriptedHttpClient*>(&http->Client())) {
        info.apiURL = "aHR0cDovL2FwaS8=";  // "http://api/"
    }
    platform::ScriptedHttpClient* scripted;
};

constexpr const char* DOCUMENT = R"({"cfgId":"online","levelsData":["A"]})";

}  // namespace

TEST_F(RemoteConfigScripted, TheProxyGetsTheAddressPercentEncoded) {
    const std::string address = "http://cdn/doc.json?v=1&x=a b";
    // The three replies make up one load: the API names the address, the direct download fails,
    // and the proxy delivers the document. The address contains an ampersand, which left as it is
    // would end the proxy's link parameter after v=1 and lose the rest.
    scripted->QueueReply("http://api/game/config", platform::ScriptedHttpClient::Ok(R"({"message":")" + address + "\"}"));
    scripted->QueueReply(address, platform::ScriptedHttpClient::NetworkError());
    scripted->QueueReply("http://api/game/proxy?link=http%3A%2F%2Fcdn%2Fdoc.json%3Fv%3D1%26x%3Da%20b",
                         platform::ScriptedHttpClient::Ok(DOCUMENT));
    ASSERT_TRUE(Run(config->StartLoadingConfig(info, Collect())));
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].cfgId, "online");
    EXPECT_EQ(StoredUrl(), address);

    const auto& journal = scripted->Journal();
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0].method, "POST");
    // The limit of 1 second that NewRun gives the loader.
    EXPECT_EQ(journal[0].timeoutSeconds, 1);
    EXPECT_EQ(journal[1].method, "GET");
    EXPECT_TRUE(journal[1].headers.empty()) << "no token for an address the server named";
    EXPECT_GT(journal[1].timeoutSeconds, 0) << "every download has a time limit";
    EXPECT_GT(journal[2].timeoutSeconds, 0);
}

TEST_F(RemoteConfigScripted, AnUnreadableCacheIsReplacedByTheDefault) {
    // In turn: no header at all, an empty level list, the header of another record type, a null
    // record, and JSON that is cut off.
    const char* broken[] = {"garbage", "FGSAVE1 GameConfig\n{\"levelsData\":[]}", "FGSAVE1 Score\n{}",
                            "FGSAVE1 GameConfig\nnull", "FGSAVE1 GameConfig\n{\"cfgId\":"};
    for (const char* bytes : broken) {
        ASSERT_TRUE(platform::WriteFileAtomic(saves.Path() / RemoteConfig::CONFIG_FILE, bytes, nullptr));
        // The stored address vouches for the cache when the server names it again. Once the
        // default has replaced the cache, the old address must go, or a later load would take the
        // default for that document.
        Tarvex::OfflineData(&world).SetString(SaveString::CONFIG_URL, "http://old");
        delivered.clear();
        CapturedLog log;
        ASSERT_TRUE(Run(config->LoadOfflineConfig(Collect(), false)));
        ASSERT_EQ(delivered.size(), 1u) << bytes;
        EXPECT_EQ(delivered[0].cfgId, "localConfig") << bytes;
        EXPECT_EQ(CachedId(), "localConfig") << bytes;
        EXPECT_EQ(StoredUrl(), "") << bytes;
        EXPECT_TRUE(log.Contains("[Tarvex]")) << bytes;
    }
}

TEST_F(RemoteConfigScripted, OfflineTheCacheIsUsedUnlessTheBuildChanged) {
    Cache(Named("cached"), "http://old");
    ASSERT_TRUE(Run(config->LoadOfflineConfig(Collect(), false)));
    // With true, for a changed build, the cache is passed over although it is readable.
    ASSERT_TRUE(Run(config->LoadOfflineConfig(Collect(), true)));
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].cfgId, "cached");
    EXPECT_EQ(delivered[1].cfgId, "localConfig");
    EXPECT_TRUE(scripted->Journal().empty());
}

TEST_F(RemoteConfigScripted, AMissingDefaultDeliversNothingAndLogsIt) {
    // With no installed default to read and the cache passed over, no source is left. The task
    // must still end, without calling the callback.
    saves.SetReadOnly(saves.Path() / "nowhere");
    CapturedLog log;
    ASSERT_TRUE(Run(config->LoadOfflineConfig(Collect(), true)));
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(log.Contains("data.bin"));
}
