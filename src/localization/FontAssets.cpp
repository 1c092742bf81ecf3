/*
 * Builds fonts and font materials from JSON records and files on disk. Both ways to a material,
 * asset file and JSON text, end in MaterialFrom; a font asset first loads the material its record
 * names, then goes through FromFile as a bundle's font can. A failure gives null and a reason in
 * error.
 */
#include "localization/FontAssets.h"

#include <filesystem>
#include <system_error>

#include "engine/scene/JsonFile.h"
#include "engine/ui/TextLabel.h"

namespace {

using engine::Json;

// Components are written as they are checked, so a list that fails at its third entry has already
// changed the first two; the caller then drops the whole material.
bool ReadColor(const Json& value, glm::vec4& out) {
    if (!value.is_array() || value.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        if (!value[i].is_number()) return false;
        out[static_cast<int>(i)] = value[i].get<float>();
    }
    return true;
}

// Fields left out keep the defaults of FontMaterial, so an empty record is valid and gives a plain
// look. An unknown key fails the load, which brings a misspelt name to light.
std::unique_ptr<FontMaterial> MaterialFrom(const Json& doc, const std::string& origin, std::string& error) {
    if (!doc.is_object()) {
        error = origin + ": expected a record, got " + engine::JsonKindName(doc);
        return nullptr;
    }
    auto material = std::make_unique<FontMaterial>();
    for (const auto& [key, value] : doc.items()) {
        bool ok = true;
        if (key == "outline") {
            ok = value.is_boolean();
            if (ok) material->outline = value.get<bool>();
        } else if (key == "outlineColor") {
            ok = ReadColor(value, material->outlineColor);
        } else if (key == "outlineWidth") {
            ok = value.is_number();
            if (ok) material->outlineWidth = value.get<float>();
        } else {
            error = origin + ": " + key + ": unknown field";
            return nullptr;
        }
        if (!ok) {
            error = origin + ": " + key + ": wrong kind of value (" + engine::JsonKindName(value) + ")";
            return nullptr;
        }
    }
    return material;
}

}  // namespace

// The outline's width is not copied; it stays in the material.
void FontMaterial::ApplyTo(engine::TextLabel& label) const {
    label.outline = outline;
    label.outlineColor = outlineColor;
}

std::unique_ptr<FontMaterial> FontMaterial::LoadAsset(engine::AssetStore& store, const std::string& path,
                                                      std::string& error) {
    Json doc;
    if (!engine::ReadJsonFile(store.Root(), path + ".json", doc, error)) return nullptr;
    return MaterialFrom(doc, path + ".json", error);
}

std::unique_ptr<FontMaterial> FontMaterial::FromJson(const std::string& text, const std::string& origin,
                                                     std::string& error) {
    // The false turns exceptions off: bad text comes back as a discarded value, tested next.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = origin + ": bad JSON";
        return nullptr;
    }
    return MaterialFrom(doc, origin, error);
}

std::unique_ptr<Font> Font::FromFile(const std::string& fullPath, FontMaterial* material, const std::string& origin,
                                     std::string& error) {
    // With an error code the check does not throw; a missing file, a folder or an unreadable path
    // all count as no font file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fullPath, ec)) {
        error = origin + ": file: no font file \"" + fullPath + "\"";
        return nullptr;
    }
    auto font = std::make_unique<Font>();
    font->file = fullPath;
    font->material = material;
    return font;
}

std::unique_ptr<Font> Font::LoadAsset(engine::AssetStore& store, const std::string& path, std::string& error) {
    const std::string origin = path + ".json";
    Json doc;
    if (!engine::ReadJsonFile(store.Root(), origin, doc, error)) return nullptr;
    if (!doc.is_object() || !doc.contains("file") || !doc["file"].is_string()) {
        error = origin + ": file: expected the font file's path";
        return nullptr;
    }
    // Keys are checked before the material is loaded, so a misspelt record loads nothing.
    for (const auto& [key, value] : doc.items()) {
        if (key != "file" && key != "material") {
            error = origin + ": " + key + ": unknown field";
            return nullptr;
        }
    }
    FontMaterial* material = nullptr;
    if (doc.contains("material")) {
        if (!doc["material"].is_string()) {
            error = origin + ": material: expected a material's path";
            return nullptr;
        }
        std::string why;
        material = store.Load<FontMaterial>(doc["material"].get<std::string>(), &why);
        if (!material) {
            error = origin + ": material: " + why;
            return nullptr;
        }
    }
    // An absolute file is used as it is (installed system fonts); a relative one lies in the data folder.
    const std::string file = (store.Root() / doc["file"].get<std::string>()).string();
    // Joining paths drops the root when the right side is absolute: "/usr/share/fonts/X.ttf"
    // arrives unchanged, "Fonts/X.ttf" arrives below the root.
    return FromFile(file, material, origin, error);
}
