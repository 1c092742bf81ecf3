#pragma once
// Helpers for tests that talk to the in-process publisher test server over loopback. Every wait is
// bounded by real time, so a broken transfer fails the test instead of hanging it.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/World.h"
#include "platform/http/HttpClient.h"

namespace loopback {

constexpr const char* TOKEN = "test-token";

inline bool WaitFor(const std::function<void()>& step, const std::function<bool()>& done, double limitSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Pumps `client` until `done` holds; false when `limitSeconds` of real time passed first.
inline bool PumpUntil(platform::HttpClient& client, const std::function<bool()>& done, double limitSeconds = 10) {
    return WaitFor([&] { client.Pump(); }, done, limitSeconds);
}

// Runs frames of 1/60 s until `done` holds; false when `limitSeconds` of real time passed first.
inline bool RunFramesUntil(engine::World& world, const std::function<bool()>& done, double limitSeconds = 10) {
    return WaitFor([&] { world.Tick(1.0f / 60); }, done, limitSeconds);
}

// A request with the fields a test cares about; the rest keep their defaults.
inline platform::HttpRequest Request(std::string url, std::string method = "GET", int timeoutSeconds = 5,
                                     std::string downloadFile = {}, bool followRedirects = false) {
    platform::HttpRequest request;
    request.url = std::move(url);
    request.method = std::move(method);
    request.timeoutSeconds = timeoutSeconds;
    request.downloadFile = std::move(downloadFile);
    request.followRedirects = followRedirects;
    return request;
}

}  // namespace loopback
