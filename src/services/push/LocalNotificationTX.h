#pragma once
// A local notification's texts, as a data asset ("<path>.json": {"AlertTitleID": ..., 
// "AlertDescriptionID": ...}, both localisation ids). This game schedules no local notifications:
// the operations do nothing.
#include <memory>
#include <string>

// AssetStore.h leans on declarations of the type registry, which includes it at its end.
#include "engine/data/TypeRegistry.h"

namespace Tarvex {

class LocalNotificationTX : public engine::Asset {
public:
    std::string AlertTitleID;
    std::string AlertDescriptionID;

    void ScheduleNotification(double) {}  // seconds from now
    void CancelNotification() {}

    static std::unique_ptr<LocalNotificationTX> LoadAsset(engine::AssetStore& store, const std::string& path,
                                                          std::string& error);
};

}  // namespace Tarvex
