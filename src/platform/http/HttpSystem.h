#pragma once
// The world's HTTP client, pumped at the start of every frame so that replies reach the frame tasks
// waiting for them in the same frame.
#include <memory>

#include "engine/core/World.h"
#include "platform/http/HttpClient.h"

namespace platform {

class HttpSystem : public engine::WorldSystem {
public:
    // Takes ownership of `client`; nullptr makes a CurlHttpClient.
    explicit HttpSystem(std::unique_ptr<HttpClient> client = nullptr);

    HttpClient& Client() { return *client; }
    // The client of the world's HTTP system; nullptr without a world or without the system.
    static HttpClient* ClientOf(const engine::World* world);
    void OnFrameBegin(engine::World& world) override { client->Pump(); }

private:
    std::unique_ptr<HttpClient> client;
};

}  // namespace platform
