#pragma once
// Where the game finds the publisher's server. Offline by default; --server starts the publisher
// test server inside the launcher on a free loopback port, --api URL names another one. Either way
// the game's description gets that address and the device stand-in reports a network.
#include <memory>
#include <optional>
#include <string>

#include "LaunchOptions.h"
#include "services/config/GameInfo.h"

namespace publisher {
class PublisherServer;
}

class PublisherLink {
public:
    PublisherLink();
    ~PublisherLink();
    PublisherLink(const PublisherLink&) = delete;
    PublisherLink& operator=(const PublisherLink&) = delete;

    // False (the cause in `error`) when the server cannot start or the address is no web address.
    bool Open(const LaunchOptions& options, const std::string& saveFolder, std::string& error);

    bool IsOnline() const { return gameInfo.has_value(); }
    // The game's description pointing at the server; none offline (the game reads its installed one).
    const std::optional<Tarvex::GameInfo>& GameInfo() const { return gameInfo; }
    // What the in-process server received, one line per endpoint; empty without one.
    std::string RequestSummary() const;
    const std::string& LogFile() const { return logFile; }

private:
    std::unique_ptr<publisher::PublisherServer> server;
    std::optional<Tarvex::GameInfo> gameInfo;
    std::string logFile;
};
