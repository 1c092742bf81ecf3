/*
 * Loads the table of role pictures from JSON and looks roles up in it. LoadAsset reads the file,
 * checks each field as it meets it and fills a fresh table, turning written code points into UTF-8
 * through CodePointsToUtf8. The first problem ends the load with nullptr and a message, so a
 * half-filled table never reaches the caller. Find then only reads the finished map.
 */
#include "engine/render/ArtTable.h"

#include <cstdlib>

#include "engine/scene/JsonFile.h"

namespace engine {

namespace {

// "1F9DF 200D 2642 FE0F" to UTF-8; false on anything that is not a code point.
bool CodePointsToUtf8(const std::string& written, std::string& out) {
    out.clear();
    const char* p = written.c_str();
    while (*p) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        const unsigned long cp = std::strtoul(p, &end, 16);
        // strtoul stops at the first character it cannot use: end == p means there were no digits,
        // and anything but a space or the end after them refuses input such as "1F9DF,200D". Zero
        // would end the string early, and surrogates have no UTF-8 form.
        if (end == p || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || (*end && *end != ' '))
            return false;
        p = end;
        // The ranges decide how many bytes a code point takes, the first byte carrying the top
        // bits and each later one six more. 1F9DF takes the last branch and becomes F0 9F A7 9F;
        // 200D takes the one before and becomes E2 80 8D.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return !out.empty();
}

}  // namespace

// The pointer leads into the table's own map, so it is good only while the table lives.
const ArtTable::Picture* ArtTable::Find(const std::string& role) const {
    auto found = roles.find(role);
    return found == roles.end() ? nullptr : &found->second;
}

std::unique_ptr<ArtTable> ArtTable::LoadAsset(AssetStore& store, const std::string& path, std::string& error) {
    const std::string file = path + ".json";
    Json root;
    if (!ReadJsonFile(store.Root(), file, root, error)) return nullptr;
    // Sets the message and returns nullptr, so a check can report and leave in one statement.
    auto fail = [&](const std::string& where, const std::string& what) {
        error = where.empty() ? file + ": " + what : file + ": " + where + ": " + what;
        return nullptr;
    };
    if (!root.is_object()) return fail("", "expected record");
    auto table = std::make_unique<ArtTable>();
    for (const auto& [key, value] : root.items()) {
        if (key == "font") {
            if (!value.is_string()) return fail(key, std::string("expected text, not ") + JsonKindName(value));
            table->fontFile = value.get<std::string>();
        } else if (key == "roles") {
            if (!value.is_object()) return fail(key, std::string("expected record, not ") + JsonKindName(value));
            for (const auto& [role, entry] : value.items()) {
                const std::string where = "roles." + role;
                if (!entry.is_object()) return fail(where, std::string("expected record, not ") + JsonKindName(entry));
                Picture picture;
                for (const auto& [field, v] : entry.items()) {
                    if (field == "emoji") {
                        if (!v.is_string() || !CodePointsToUtf8(v.get<std::string>(), picture.emoji))
                            return fail(where + ".emoji", "expected hexadecimal code points (\"1F9DF 200D 2642\")");
                    } else if (field == "height") {
                        if (!v.is_number() || !(v.get<float>() > 0))
                            return fail(where + ".height", "expected a number above 0");
                        picture.height = v.get<float>();
                    } else if (field == "facesLeft") {
                        if (!v.is_boolean()) return fail(where + ".facesLeft", "expected true or false");
                        picture.facesLeft = v.get<bool>();
                    } else {
                        return fail(where + "." + field, "unknown field");
                    }
                }
                // Reached when the field was left out; a blank or malformed one has already failed
                // above.
                if (picture.emoji.empty()) return fail(where, "no emoji");
                table->roles[role] = std::move(picture);
            }
        } else {
            return fail(key, "unknown field");
        }
    }
    // A font is required, but a file without roles still loads, as an empty table.
    if (table->fontFile.empty()) return fail("font", "missing");
    return table;
}

}  // namespace engine
