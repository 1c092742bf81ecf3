/*
 * Fills a list of level and text pairs through the engine's log capture callback, for tests to
 * search by substring.
 */
#pragma once
// Collects the log lines written while it lives, then restores the previous output.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

class CapturedLog {
public:
    CapturedLog() {
        engine::SetLogCapture([this](engine::LogLevel level, std::string_view line) {
            lines.emplace_back(level, std::string(line));
        });
    }
    // The empty callback ends the capture before the list is destroyed, so no later line is
    // written to a dead object.
    ~CapturedLog() { engine::SetLogCapture({}); }
    // The callback holds this object's address, so it must not be copied or moved.
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::pair<engine::LogLevel, std::string>> lines;

    bool Contains(std::string_view text) const {
        for (const auto& entry : lines) {
            if (entry.second.find(text) != std::string::npos) return true;
        }
        return false;
    }
};
