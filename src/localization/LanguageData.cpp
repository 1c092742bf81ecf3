/*
 * Loads the list of languages from JSON and answers lookups by language name and by size class. A
 * table maps each known key to a reader that checks the value's kind and writes one member of the
 * record; LoadAsset walks the records, runs the readers and puts the place in front of their
 * reasons. One bad field rejects the whole list.
 */
#include "localization/LanguageData.h"

#include <functional>
#include <map>

#include "engine/scene/JsonFile.h"
#include "engine/ui/Sprite.h"

const std::vector<std::pair<std::string, int>>& EnumNames(FONT_SIZE) {
    static const std::vector<std::pair<std::string, int>> names = {
        {"SUPER_LARGE", 0}, {"VERY_LARGE", 1}, {"LARGE", 2}, {"MEDIUM_LARGE", 3},
        {"MEDIUM", 4},      {"MEDIUM_SMALL", 5}, {"SMALL", 6}, {"VERY_SMALL", 7},
    };
    return names;
}

// MEDIUM has no case of its own and takes the default, as would a value outside the enum.
// MEDIUM_LARGE reads LargeMediumFontSize, whose words stand the other way round.
int32_t LanguageInfo::GetSize(FONT_SIZE size) const {
    switch (size) {
        case FONT_SIZE::SUPER_LARGE: return SuperLargeFontSize;
        case FONT_SIZE::VERY_LARGE: return VeryLargeFontSize;
        case FONT_SIZE::LARGE: return LargeFontSize;
        case FONT_SIZE::MEDIUM_LARGE: return LargeMediumFontSize;
        case FONT_SIZE::MEDIUM_SMALL: return MediumSmallFontSize;
        case FONT_SIZE::SMALL: return SmallFontSize;
        case FONT_SIZE::VERY_SMALL: return VerySmallFontSize;
        default: return MediumFontSize;
    }
}

// The match is exact, including case, and the first of two records with the same name wins. The
// result points at the record inside infos, not at a copy, so changes made through it stay in the
// list. On success error is left untouched.
LanguageInfo* LanguageData::GetLanguageInfo(const std::string& language, std::string* error) {
    for (LanguageInfo& info : infos)
        if (info.Name == language) return &info;
    if (error) *error = "Language " + language + " has not supported yet";
    return nullptr;
}

namespace {

using engine::Json;
// Reads one field's value into the record; false with the reason in error.
using FieldReader = std::function<bool(engine::AssetStore&, const Json&, LanguageInfo&, std::string&)>;

// Captures a pointer to a member, so one function serves all the text fields:
// Text(&LanguageInfo::Name) gives a reader that writes info.Name.
FieldReader Text(std::string LanguageInfo::*member) {
    return [member](engine::AssetStore&, const Json& v, LanguageInfo& info, std::string& error) {
        if (!v.is_string()) {
            error = std::string("expected text, got ") + engine::JsonKindName(v);
            return false;
        }
        info.*member = v.get<std::string>();
        return true;
    };
}

FieldReader Size(int32_t LanguageInfo::*member) {
    return [member](engine::AssetStore&, const Json& v, LanguageInfo& info, std::string& error) {
        // Only numbers written as integers pass: 36 is taken, while 36.0 and "36" are refused.
        if (!v.is_number_integer()) {
            error = std::string("expected a whole number, got ") + engine::JsonKindName(v);
            return false;
        }
        info.*member = v.get<int32_t>();
        return true;
    };
}

template <class T>
FieldReader AssetRef(engine::Ref<T> LanguageInfo::*member) {
    return [member](engine::AssetStore& store, const Json& v, LanguageInfo& info, std::string& error) {
        // An explicit null is accepted and leaves the reference unset, whereas a path that does
        // not load fails the list.
        if (v.is_null()) return true;
        if (!v.is_string()) {
            error = std::string("expected an asset path, got ") + engine::JsonKindName(v);
            return false;
        }
        T* asset = store.Load<T>(v.get<std::string>(), &error);
        info.*member = asset;
        return asset != nullptr;
    };
}

// Built on the first call and shared afterwards. A new field of LanguageInfo needs an entry here
// before it may appear in the data, since keys not found are refused.
const std::map<std::string, FieldReader>& Readers() {
    static const std::map<std::string, FieldReader> readers = {
        {"Name", Text(&LanguageInfo::Name)},
        {"bundlePath", Text(&LanguageInfo::bundlePath)},
        {"fontPath", Text(&LanguageInfo::fontPath)},
        {"outlineMaterialPath", Text(&LanguageInfo::outlineMaterialPath)},
        {"RegularFont", AssetRef(&LanguageInfo::RegularFont)},
        {"RegularMaterial", AssetRef(&LanguageInfo::RegularMaterial)},
        {"OutlineMaterial", AssetRef(&LanguageInfo::OutlineMaterial)},
        {"SuperLargeFontSize", Size(&LanguageInfo::SuperLargeFontSize)},
        {"VeryLargeFontSize", Size(&LanguageInfo::VeryLargeFontSize)},
        {"LargeFontSize", Size(&LanguageInfo::LargeFontSize)},
        {"LargeMediumFontSize", Size(&LanguageInfo::LargeMediumFontSize)},
        {"MediumFontSize", Size(&LanguageInfo::MediumFontSize)},
        {"MediumSmallFontSize", Size(&LanguageInfo::MediumSmallFontSize)},
        {"SmallFontSize", Size(&LanguageInfo::SmallFontSize)},
        {"VerySmallFontSize", Size(&LanguageInfo::VerySmallFontSize)},
        {"languageSprite", AssetRef(&LanguageInfo::languageSprite)},
    };
    return readers;
}

}  // namespace

std::unique_ptr<LanguageData> LanguageData::LoadAsset(engine::AssetStore& store, const std::string& path,
                                                      std::string& error) {
    const std::string origin = path + ".json";
    Json doc;
    if (!engine::ReadJsonFile(store.Root(), origin, doc, error)) return nullptr;
    if (!doc.is_object() || !doc.contains("infos") || !doc["infos"].is_array()) {
        error = origin + ": infos: expected a list of languages";
        return nullptr;
    }
    auto data = std::make_unique<LanguageData>();
    const Json& list = doc["infos"];
    for (size_t i = 0; i < list.size(); ++i) {
        // Names the record by its index from 0, so a wrong fontPath in the third language is
        // reported at "infos[2].fontPath".
        const std::string where = origin + ": infos[" + std::to_string(i) + "]";
        if (!list[i].is_object()) {
            error = where + ": expected a record";
            return nullptr;
        }
        // The reference is used only within this pass, before the next emplace_back can move the
        // records.
        LanguageInfo& info = data->infos.emplace_back();
        // Only keys present are read, so a field left out keeps its default and is no error, not
        // even Name.
        for (const auto& [key, value] : list[i].items()) {
            const auto reader = Readers().find(key);
            if (reader == Readers().end()) {
                error = where + "." + key + ": unknown field";
                return nullptr;
            }
            std::string why;
            if (!reader->second(store, value, info, why)) {
                error = where + "." + key + ": " + why;
                return nullptr;
            }
        }
    }
    return data;
}
