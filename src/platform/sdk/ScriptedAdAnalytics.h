#pragma once
// The ad-analytics SDK's stand-in: it keeps what it was told. Journal: "Initialize" (detail: the
// key), "AddExtraUserId" and "ChangeUserId" (detail: the id); a user-id call before Initialize is
// journalled with the suffix "BeforeInitialize" and otherwise ignored, as the real SDK ignores it.
#include <string>

#include "platform/sdk/AdAnalytics.h"
#include "platform/sdk/CallJournal.h"
#include "platform/sdk/Clock.h"

namespace platform {

class ScriptedAdAnalytics : public AdAnalytics {
public:
    // The clock is not owned and must outlive this stand-in.
    explicit ScriptedAdAnalytics(const Clock& clock) : clock(clock) {}

    bool IsInitialized() const { return !appKey.empty(); }
    const std::string& AppKey() const { return appKey; }
    // The last user id accepted; empty until one is.
    const std::string& UserId() const { return userId; }
    const CallJournal& Journal() const { return journal; }

    void Initialize(const std::string& appKey) override;
    void AddExtraUserId(const std::string& userId) override { SetUserId("AddExtraUserId", userId); }
    void ChangeUserId(const std::string& userId) override { SetUserId("ChangeUserId", userId); }

private:
    void SetUserId(std::string call, const std::string& id);

    const Clock& clock;
    CallJournal journal;
    std::string appKey;
    std::string userId;
};

}  // namespace platform
