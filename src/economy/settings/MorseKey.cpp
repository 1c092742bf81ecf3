/*
 * Turns dots, dashes and frame time into letters and checks them against a code. AddSignal grows
 * the open letter, Tick ages it, and once its time is up EndLetter looks it up and extends or
 * clears the word. The owner has to keep calling Tick, since only Tick completes a letter.
 */
#include "economy/settings/MorseKey.h"

#include <cctype>

const std::map<std::string, char>& MorseKey::CodeMap() {
    static const std::map<std::string, char> map = [] {
        // a..z, then 0..9, with "." and "-" written as "0" and "1" below.
        const char* const letters[] = {".-",   "-...", "-.-.", "-..",  ".",    "..-.", "--.",  "....", "..",
                                       ".---", "-.-",  ".-..", "--",   "-.",   "---",  ".--.", "--.-", ".-.",
                                       "...",  "-",    "..-",  "...-", ".--",  "-..-", "-.--", "--.."};
        const char* const digits[] = {"-----", ".----", "..---", "...--", "....-",
                                      ".....", "-....", "--...", "---..", "----."};
        auto binary = [](std::string code) {
            for (char& c : code) c = c == '.' ? '0' : '1';
            return code;
        };
        std::map<std::string, char> out;
        for (int i = 0; i < 26; ++i) out.emplace(binary(letters[i]), static_cast<char>('a' + i));
        for (int i = 0; i < 10; ++i) out.emplace(binary(digits[i]), static_cast<char>('0' + i));
        return out;
    }();
    return map;
}

void MorseKey::Reset() {
    cheatSignalTimer = 0;
    currentCheatSignal.clear();
    currentCheatWord.clear();
}

void MorseKey::AddSignal(bool dash) {
    currentCheatSignal.push_back(dash ? '1' : '0');
    // Tick leaves the timer at its last value when it closes a letter, so without this the next
    // letter would be closed by the very next Tick.
    if (currentCheatSignal.size() == 1) cheatSignalTimer = 0;
    if (currentCheatSignal.size() >= MAX_SIGNALS) Reset();
}

bool MorseKey::Tick(float seconds, std::string_view code) {
    // With no open letter the time is not counted, so the pause between two letters may be as long
    // as the player likes.
    if (currentCheatSignal.empty()) return false;
    cheatSignalTimer += seconds;
    if (cheatSignalTimer < CHEAT_LETTER_TIME) return false;
    const bool matched = EndLetter(code);
    currentCheatSignal.clear();
    return matched;
}

bool MorseKey::EndLetter(std::string_view code) {
    const auto found = CodeMap().find(currentCheatSignal);
    if (found == CodeMap().end()) {
        currentCheatWord.clear();
        return false;
    }
    currentCheatWord.push_back(found->second);
    // Index of the newest letter. With the code "A1" and the word "a", the signals "01111" add '1'
    // at index 1, which matches and completes the word.
    const size_t at = currentCheatWord.size() - 1;
    const bool stillMatches =
        at < code.size() && std::tolower(static_cast<unsigned char>(code[at])) == static_cast<unsigned char>(found->second);
    if (!stillMatches) {
        currentCheatWord.clear();
        return false;
    }
    if (currentCheatWord.size() < code.size()) return false;
    currentCheatWord.clear();
    return true;
}
