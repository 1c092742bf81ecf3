/*
 * Joins tag, optional user id and message into one line for the engine log; Important and Error
 * differ only in the level they pass.
 */
#include "shell/persistence/Logger.h"

#include "engine/core/Log.h"

namespace Tarvex {
namespace {

// A function-local static is made on first use, so logging works even during another file's static
// initialisation.
std::function<std::string()>& UserIdSource() {
    static std::function<std::string()> source;
    return source;
}

void Write(engine::LogLevel level, std::string_view tag, std::string_view message) {
    std::string line(tag);
    if (const auto& source = UserIdSource()) {
        // The source must not log through Important or Error itself, or it would be called again
        // without end.
        std::string userId = source();
        if (!userId.empty()) line += "[" + userId + "]";
    }
    line += message;
    engine::Log(level, line);
}

}  // namespace

void Logger::Info(std::string_view, std::string_view) {}

void Logger::Warning(std::string_view, std::string_view) {}

void Logger::Important(std::string_view mess, std::string_view tag) { Write(engine::LogLevel::INFO, tag, mess); }

void Logger::Error(std::string_view message, std::string_view tag) { Write(engine::LogLevel::ERROR, tag, message); }

void Logger::SetUserIdSource(std::function<std::string()> source) { UserIdSource() = std::move(source); }

}  // namespace Tarvex
