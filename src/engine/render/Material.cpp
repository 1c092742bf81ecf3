/*
 * Stores named shader values in one map per kind and fills them from a JSON file. LoadAsset parses
 * the file, then hands the root to a MaterialReader, which checks each value's kind before writing
 * it into the material. The first fault puts its place in the caller's error string and travels up
 * as false, so LoadAsset drops the half-filled material and returns nullptr. Lookups add no
 * entries; a missing name yields the fallback.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"
#include "engine/scene/JsonFile.h"

namespace engine {

Texture* Material::GetTexture(const std::string& name) const {
    auto it = textures.find(name);
    return it == textures.end() ? nullptr : it->second.Get();
}

void Material::SetTexture(const std::string& name, Texture* texture) { textures[name] = Ref<Texture>(texture); }

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = floats.find(name);
    return it == floats.end() ? fallback : it->second;
}

glm::vec4 Material::GetColor(const std::string& name, const glm::vec4& fallback) const {
    auto it = colors.find(name);
    return it == colors.end() ? fallback : it->second;
}

// True for a name in any of the three maps, even a texture entry for which GetTexture gives
// nullptr. Keywords and the shader name don't count.
bool Material::HasProperty(const std::string& name) const {
    return textures.contains(name) || floats.contains(name) || colors.contains(name);
}

// Copies member by member, so a field added to Material must be added here too, or instances lose
// it.
std::unique_ptr<Material> Material::Instance() const {
    auto copy = std::make_unique<Material>();
    copy->shader = shader;
    copy->textures = textures;
    copy->floats = floats;
    copy->colors = colors;
    copy->keywords = keywords;
    return copy;
}

namespace {

// Reads one material file; the first fault stops the read and names its place in the file.
class MaterialReader {
public:
    // Keeps references to store and error, so both must outlive the reader. The file name is used
    // only in messages.
    MaterialReader(AssetStore& store, std::string file, std::string& error)
        : store(store), file(std::move(file)), error(error) {}

    // Each field is optional: an empty record leaves the material at its defaults. An unknown key
    // is a fault, so a misspelt field name fails the load instead of being ignored.
    bool Read(const Json& root, Material& material) {
        if (!root.is_object()) return Fail("", "expected record");
        for (const auto& [key, value] : root.items()) {
            if (key == "shader") {
                if (!value.is_string()) return Fail(key, std::string("expected text, not ") + JsonKindName(value));
                material.shader = value.get<std::string>();
            } else if (key == "textures") {
                if (!ReadTextures(value, material)) return false;
            } else if (key == "floats") {
                if (!ReadFloats(value, material)) return false;
            } else if (key == "colors") {
                if (!ReadColors(value, material)) return false;
            } else if (key == "keywords") {
                if (!ReadKeywords(value, material)) return false;
            } else {
                return Fail(key, "unknown field");
            }
        }
        return true;
    }

private:
    // Returns false in both cases so that callers can report and leave in one statement. An empty
    // where stands for the root and is left out of the message.
    bool Fail(const std::string& where, const std::string& what) {
        error = where.empty() ? file + ": " + what : file + ": " + where + ": " + what;
        return false;
    }
    bool ExpectRecord(const Json& value, const char* where) {
        return value.is_object() || Fail(where, std::string("expected record, not ") + JsonKindName(value));
    }

    bool ReadTextures(const Json& value, Material& material) {
        if (!ExpectRecord(value, "textures")) return false;
        for (const auto& [name, entry] : value.items()) {
            const std::string where = "textures." + name;
            if (!entry.is_string()) return Fail(where, std::string("expected texture path, not ") + JsonKindName(entry));
            std::string reason;
            // The pictures load together with the material, so a single texture that can't be
            // loaded fails the whole material, with the store's reason after the entry's name.
            Texture* texture = store.Load<Texture>(entry.get<std::string>(), &reason);
            if (!texture) return Fail(where, reason);
            material.SetTexture(name, texture);
        }
        return true;
    }

    bool ReadFloats(const Json& value, Material& material) {
        if (!ExpectRecord(value, "floats")) return false;
        for (const auto& [name, entry] : value.items()) {
            if (!entry.is_number()) return Fail("floats." + name, std::string("expected number, not ") + JsonKindName(entry));
            material.SetFloat(name, entry.get<float>());
        }
        return true;
    }

    bool ReadColors(const Json& value, Material& material) {
        if (!ExpectRecord(value, "colors")) return false;
        for (const auto& [name, entry] : value.items()) {
            const bool shaped = entry.is_array() && (entry.size() == 3 || entry.size() == 4);
            if (!shaped) return Fail("colors." + name, "expected [r, g, b] or [r, g, b, a]");
            // Starts at 1 so that three numbers give an opaque colour: [0.2, 0.4, 0.6] becomes
            // (0.2, 0.4, 0.6, 1).
            glm::vec4 color(1);
            for (size_t i = 0; i < entry.size(); ++i) {
                if (!entry[i].is_number())
                    return Fail("colors." + name + "[" + std::to_string(i) + "]", "expected number");
                color[static_cast<int>(i)] = entry[i].get<float>();
            }
            material.SetColor(name, color);
        }
        return true;
    }

    bool ReadKeywords(const Json& value, Material& material) {
        if (!value.is_array()) return Fail("keywords", std::string("expected list, not ") + JsonKindName(value));
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_string()) return Fail("keywords[" + std::to_string(i) + "]", "expected text");
            // Keywords are a set, so one listed twice counts once.
            material.EnableKeyword(value[i].get<std::string>());
        }
        return true;
    }

    AssetStore& store;
    std::string file;
    std::string& error;
};

}  // namespace

std::unique_ptr<Material> Material::LoadAsset(AssetStore& store, const std::string& path, std::string& error) {
    const std::string file = path + ".json";
    Json root;
    if (!ReadJsonFile(store.Root(), file, root, error)) return nullptr;
    auto material = std::make_unique<Material>();
    if (!MaterialReader(store, file, error).Read(root, *material)) return nullptr;
    return material;
}

}  // namespace engine
