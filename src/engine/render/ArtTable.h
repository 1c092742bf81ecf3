#pragma once
// The game's pictures without an artist: a table in data (Art/Roles.json) that maps each role a level
// may show (hero, girl, zombie, poop, toilet, coin...) to a picture of the colour emoji font, so a
// level names a role ("sprite": "Art/Zombie") and never a code point. The format is in docs/DATA.md.
#include <map>
#include <memory>
#include <string>

// AssetStore.h leans on declarations of the type registry, which includes it at its end.
#include "engine/data/TypeRegistry.h"

namespace engine {

class ArtTable : public Asset {
public:
    static inline const std::string PATH = "Art/Roles";  // the table's asset path
    static inline const std::string ROLE_PREFIX = "Art/";  // sprite paths that name a role

    struct Picture {
        std::string emoji;       // the picture's characters, UTF-8 (a ZWJ sequence is one picture)
        float height = 1;        // world units a sprite renderer draws it tall
        bool facesLeft = false;  // a side view looking left: mirrored when its node walks right
    };

    // The colour emoji font the pictures come from (full path).
    const std::string& FontFile() const { return fontFile; }
    // The picture of role; nullptr when the table has no such role.
    const Picture* Find(const std::string& role) const;
    const std::map<std::string, Picture>& Roles() const { return roles; }

    // <data root>/Art/Roles.json; errors name the file and the field.
    static std::unique_ptr<ArtTable> LoadAsset(AssetStore& store, const std::string& path, std::string& error);

private:
    std::string fontFile;
    std::map<std::string, Picture> roles;
};

}  // namespace engine
