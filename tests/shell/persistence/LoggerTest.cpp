/*
 * Checks how a log line is put together from tag, user id and message, and which calls produce a
 * line at all.
 */
#include "shell/persistence/Logger.h"

#include <gtest/gtest.h>

#include "support/CapturedLog.h"

using Tarvex::Logger;

class LoggerTest : public testing::Test {
protected:
    // The source is set on the Logger class, not on an object, so it would carry over into later
    // tests if it weren't reset.
    void TearDown() override { Logger::SetUserIdSource(nullptr); }
    CapturedLog log;
};

TEST_F(LoggerTest, LineIsTagThenKnownUserIdThenMessage) {
    struct Case {
        std::function<std::string()> userId;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "[Tarvex]Completed Level Level_3"},
        {[] { return std::string(); }, "[Tarvex]Completed Level Level_3"},
        {[] { return std::string("u-42"); }, "[Tarvex][u-42]Completed Level Level_3"},
    };
    for (const Case& c : cases) {
        Logger::SetUserIdSource(c.userId);
        log.lines.clear();
        Logger::Important("Completed Level Level_3");
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].second, c.expected);
    }
}

TEST_F(LoggerTest, LevelsAndTags) {
    Logger::Info("debug only");
    Logger::Warning("debug only");
    Logger::Important("started");
    Logger::Error("request failed", "[CrossPromo]");
    // Four calls leave two lines: Info and Warning are dropped here, and Important arrives at INFO
    // level. A tag passed by the caller replaces the default one.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], std::make_pair(engine::LogLevel::INFO, std::string("[Tarvex]started")));
    EXPECT_EQ(log.lines[1], std::make_pair(engine::LogLevel::ERROR, std::string("[CrossPromo]request failed")));
}
