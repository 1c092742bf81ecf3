#pragma once
// The fonts of the languages and their materials.
//
// A font names a TrueType file (a collection's first face for .ttc files). Latin-script languages use
// fonts that are always present, loaded as assets by path; a font-bundle language makes its font and
// materials from the files of its bundle when the language is loaded (Localization), and the store
// keeps them for the rest of the run, so labels that took them keep working after the language is
// left.
//
// Asset files (paths relative to the data folder, without extension):
//   <path>.json of a font:      {"file": "/usr/share/fonts/.../X.ttf", "material": "Fonts/Latin/Regular"}
//   <path>.json of a material:  {"outline": true, "outlineColor": [r, g, b, a], "outlineWidth": 3}
// A relative "file" is relative to the data folder. A font bundle's manifest (Tarvex::AssetBundle)
// names, in lower case: the font file under the font's name, the font's own material under the font's
// name followed by " material", and its outline material under any name (LanguageInfo says which).
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/AssetStore.h"

namespace engine {
class TextLabel;
}

// How a label's glyphs are drawn: plain, or with a rim for text over busy art.
class FontMaterial : public engine::Asset {
public:
    bool outline = false;
    glm::vec4 outlineColor{0, 0, 0, 1};  // RGBA, 0..1
    float outlineWidth = 0;              // canvas units at font size 36; the renderer scales it

    // Gives the label this material's look (its colour and size stay the label's own).
    void ApplyTo(engine::TextLabel& label) const;

    static std::unique_ptr<FontMaterial> LoadAsset(engine::AssetStore& store, const std::string& path,
                                                   std::string& error);
    // The material described by the JSON text; origin names the file in error messages.
    static std::unique_ptr<FontMaterial> FromJson(const std::string& text, const std::string& origin,
                                                  std::string& error);
};

class Font : public engine::Asset {
public:
    // Full path of the font file on disk.
    const std::string& File() const { return file; }
    // The font's plain material; may be null (labels keep their look).
    FontMaterial* Material() const { return material.Get(); }
    // Fonts the renderer asks, in order, for characters this font lacks.
    std::vector<engine::Ref<Font>> fallbackFonts;

    static std::unique_ptr<Font> LoadAsset(engine::AssetStore& store, const std::string& path, std::string& error);
    // A font of the file at fullPath; null with a message naming origin when the file is missing.
    static std::unique_ptr<Font> FromFile(const std::string& fullPath, FontMaterial* material,
                                          const std::string& origin, std::string& error);

private:
    std::string file;
    engine::Ref<FontMaterial> material;
};
