#pragma once
// The tagged log of the publisher service code. A line reads: tag, "[" + user id + "]" once the
// device has a user id, then the message, with nothing in between.
#include <functional>
#include <string>
#include <string_view>

namespace Tarvex {

class Logger {
public:
    static constexpr const char* TAG = "[Tarvex]";

    // Debug logging is off in this build: these write nothing.
    static void Info(std::string_view mess, std::string_view tag = TAG);
    static void Warning(std::string_view mess, std::string_view tag = TAG);
    // An information line in the platform log.
    static void Important(std::string_view mess, std::string_view tag = TAG);
    // An error line in the platform log.
    static void Error(std::string_view message, std::string_view tag = TAG);

    // Where the user id comes from (the device identity, once it exists); asked on every line. An
    // empty answer or nullptr (the default) leaves the id out.
    static void SetUserIdSource(std::function<std::string()> source);
};

}  // namespace Tarvex
