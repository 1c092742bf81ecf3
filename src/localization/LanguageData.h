#pragma once
// The languages the game speaks: for each, its font and materials, its eight font sizes and the
// picture of its button on the languages screen.
//
// Asset file <path>.json: {"infos": [{"Name": "EN", "RegularFont": "Fonts/Latin/DejaVuSans", ...}]},
// each record holding the fields of LanguageInfo by their names (references as asset paths).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/AssetStore.h"
#include "localization/FontAssets.h"

namespace engine {
class Sprite;
}

enum class FONT_SIZE : int32_t {
    SUPER_LARGE = 0,
    VERY_LARGE = 1,
    LARGE = 2,
    MEDIUM_LARGE = 3,
    MEDIUM = 4,
    MEDIUM_SMALL = 5,
    SMALL = 6,
    VERY_SMALL = 7,
};
const std::vector<std::pair<std::string, int>>& EnumNames(FONT_SIZE);

struct LanguageInfo {
    std::string Name;                 // the language code, "EN"
    std::string bundlePath;           // font-bundle languages: manifest path in the read-only folder
    std::string fontPath;             // the font's name inside the bundle (compared in lower case)
    std::string outlineMaterialPath;  // the outline material's name inside the bundle (lower case)
    // For font-bundle languages these three are set while the language is the current one.
    engine::Ref<Font> RegularFont;
    engine::Ref<FontMaterial> RegularMaterial;
    engine::Ref<FontMaterial> OutlineMaterial;
    // Font sizes in canvas units.
    int32_t SuperLargeFontSize = 105;
    int32_t VeryLargeFontSize = 85;
    int32_t LargeFontSize = 70;
    int32_t LargeMediumFontSize = 60;
    int32_t MediumFontSize = 50;
    int32_t MediumSmallFontSize = 45;
    int32_t SmallFontSize = 40;
    int32_t VerySmallFontSize = 35;
    engine::Ref<engine::Sprite> languageSprite;

    // MEDIUM and any value outside the enumeration give MediumFontSize.
    int32_t GetSize(FONT_SIZE size) const;
};

class LanguageData : public engine::Asset {
public:
    std::vector<LanguageInfo> infos;

    // The first entry named `language`; null with "Language {0} has not supported yet" in error.
    LanguageInfo* GetLanguageInfo(const std::string& language, std::string* error = nullptr);

    static std::unique_ptr<LanguageData> LoadAsset(engine::AssetStore& store, const std::string& path,
                                                   std::string& error);
};
