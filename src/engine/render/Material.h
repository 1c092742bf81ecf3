#pragma once
// How a surface is drawn: a shader name plus named textures, numbers, colours and enabled shader
// keywords. Loaded materials are shared by every renderer that names them; a renderer that changes
// one for itself works on an Instance().
#include <map>
#include <memory>
#include <set>
#include <string>

#include <glm/glm.hpp>

// AssetStore.h leans on declarations of the type registry, which includes it at its end.
#include "engine/data/TypeRegistry.h"

namespace engine {

class Texture;

class Material : public Asset {
public:
    std::string shader;  // which program draws it; empty: the default

    // Values absent from the material read as the fallback; setting one adds it.
    Texture* GetTexture(const std::string& name) const;  // nullptr when absent or unloaded
    void SetTexture(const std::string& name, Texture* texture);
    float GetFloat(const std::string& name, float fallback = 0) const;
    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    glm::vec4 GetColor(const std::string& name, const glm::vec4& fallback = glm::vec4(1)) const;  // RGBA 0..1
    void SetColor(const std::string& name, const glm::vec4& value) { colors[name] = value; }
    bool HasProperty(const std::string& name) const;

    void EnableKeyword(const std::string& keyword) { keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords.contains(keyword); }
    const std::set<std::string>& Keywords() const { return keywords; }

    // A copy of every value for one object to change alone; the caller owns it. Textures stay
    // shared: a copy holds the same pictures.
    std::unique_ptr<Material> Instance() const;

    // <data root>/<path>.json; the format is in docs/DATA.md ("Materials").
    static std::unique_ptr<Material> LoadAsset(AssetStore& store, const std::string& path, std::string& error);

private:
    std::map<std::string, Ref<Texture>> textures;
    std::map<std::string, float> floats;
    std::map<std::string, glm::vec4> colors;
    std::set<std::string> keywords;
};

}  // namespace engine
