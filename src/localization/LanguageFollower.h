#pragma once
// Base of the components that follow the current language: from their first frame until they are
// destroyed they are subscribed to the language-changed notification (when the event hub exists),
// and they refresh each time the language changes and each time they are enabled.
#include <cstdint>

#include "engine/core/Component.h"

class LanguageFollower : public engine::Component {
public:
    virtual void Refresh() = 0;

    void OnStart() override;
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;

private:
    uint32_t subscription = 0;  // EventListener token; 0 while not subscribed
};
