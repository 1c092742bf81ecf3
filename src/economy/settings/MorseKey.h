#pragma once
// The settings screen's two switches used as a Morse key: the sound switch is a dot ("0"), the music
// switch a dash ("1"). A letter is the signals given within CHEAT_LETTER_TIME of its first one; it
// ends when that time is up, so letters are entered with at least that pause between them. Each
// letter must be the next character of the code (letters a to z and digits, compared without regard
// to case); a wrong or unknown letter starts the word again, and so does a letter of
// MAX_SIGNALS signals, which no character has. An empty code never matches.
#include <map>
#include <string>
#include <string_view>

class MorseKey {
public:
    static constexpr float CHEAT_LETTER_TIME = 1.0f;  // seconds
    static constexpr size_t MAX_SIGNALS = 6;

    // International Morse code of a to z and 0 to 9 ("0" a dot, "1" a dash) to the lower-case character.
    static const std::map<std::string, char>& CodeMap();

    void Reset();
    void AddSignal(bool dash);
    // Advances an open letter by `seconds`; true on the tick on which the word spells all of `code`
    // (the word is then cleared).
    bool Tick(float seconds, std::string_view code);

    const std::string& Letter() const { return currentCheatSignal; }
    const std::string& Word() const { return currentCheatWord; }

private:
    bool EndLetter(std::string_view code);

    float cheatSignalTimer = 0;
    std::string currentCheatSignal;  // the open letter
    std::string currentCheatWord;    // the letters so far, each matching the code
};
