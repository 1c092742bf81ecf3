/*
 * Settles the client at construction, so that Client() and OnFrameBegin can dereference it
 * unchecked.
 */
#include "platform/http/HttpSystem.h"

#include "platform/http/CurlHttpClient.h"

namespace platform {

HttpSystem::HttpSystem(std::unique_ptr<HttpClient> client)
    : client(client ? std::move(client) : std::make_unique<CurlHttpClient>()) {}

// The returned pointer is borrowed from the system.
HttpClient* HttpSystem::ClientOf(const engine::World* world) {
    HttpSystem* system = world ? world->GetSystem<HttpSystem>() : nullptr;
    return system ? &system->Client() : nullptr;
}

}  // namespace platform
