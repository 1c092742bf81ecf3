/*
 * Defines three record types and their SaveRecord specializations, which differ in how they fail.
 * Score turns bad input into false plus an error text, Badge lets the JSON library's exception out
 * of its reader, and Unwritable throws from its writer while its reader accepts anything.
 */
#pragma once
// Small records that opt into the save files the way the game's records do.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "shell/persistence/SaveRecord.h"

struct Score {
    int points = 0;
    std::string player;
};

struct Badge {
    std::string title;
};

// Stands for a record whose JSON writer throws (e.g. on text that is not UTF-8).
struct Unwritable {};

template <>
struct Tarvex::SaveRecord<Score> {
    static constexpr std::string_view TYPE_NAME = "Score";
    static std::string ToJson(const Score& score) {
        // ordered_json keeps insertion order, so points is written before player; plain json would
        // sort the keys and put player first.
        nlohmann::ordered_json json;
        json["points"] = score.points;
        json["player"] = score.player;
        return json.dump();
    }
    static bool FromJson(std::string_view text, Score& out, std::string& error) {
        // The false turns parse exceptions off: malformed text gives a discarded value, which is
        // not an object and so fails the check below.
        auto json = nlohmann::json::parse(text, nullptr, false);
        if (!json.is_object() || !json.contains("points") || !json["points"].is_number_integer()) {
            error = "field 'points' is missing or not an integer";
            return false;
        }
        out.points = json["points"].get<int>();
        // The player is optional: without it the name is set to empty, replacing what out held.
        out.player = json.value("player", "");
        return true;
    }
};

template <>
struct Tarvex::SaveRecord<Badge> {
    static constexpr std::string_view TYPE_NAME = "Badge";
    static std::string ToJson(const Badge& badge) { return nlohmann::json{{"title", badge.title}}.dump(); }
    static bool FromJson(std::string_view text, Badge& out, std::string&) {
        out.title = nlohmann::json::parse(text).at("title").get<std::string>();  // throws on bad data
        return true;
    }
};

template <>
struct Tarvex::SaveRecord<Unwritable> {
    static constexpr std::string_view TYPE_NAME = "Unwritable";
    static std::string ToJson(const Unwritable&) { throw std::runtime_error("text is not UTF-8"); }
    static bool FromJson(std::string_view, Unwritable&, std::string&) { return true; }
};
