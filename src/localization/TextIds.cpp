#include "localization/TextIds.h"

#include <algorithm>
#include <cctype>

namespace TextIds {

namespace {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Texts of the screens and of level data, by the screen that shows them.
const char* const SCREEN_TEXTS[] = {
    // splash and level host
    "UI_GAME_TITLE", "UI_LEVEL", "UI_COMEBACKTOMOROW", "UI_SKIP", "UI_REPLAY", "UI_WIN", "UI_LOSE", "UI_SAVE_FAILED",
    // results screen
    "UI_NEXT", "UI_NO_THANKS", "UI_CLAIM_X3", "UI_LOADING", "UI_MONEY_WARNING", "UI_NO_VIDEO",
    // shop
    "UI_SHOP", "UI_SKINS", "UI_HATS", "UI_UNLOCK", "UI_FREE_MONEY",
    // gift box
    "UI_GIFT", "UI_GIFT_OPEN", "UI_GIFT_NEW_ITEM",
    // settings, languages, rating and update prompts
    "UI_SETTINGS", "UI_MUSIC", "UI_SOUND", "UI_LANGUAGE", "UI_COMMUNITY", "UI_RATE_TITLE", "UI_RATE_MESSAGE",
    "UI_RATE_NOW", "UI_LATER", "UI_UPDATE_TITLE", "UI_UPDATE_MESSAGE", "UI_UPDATE_NOW",
    // debug view
    "UI_DEBUG_CONSOLE", "UI_DEBUG_HUD", "UI_DEBUG_RESET", "UI_DEBUG_RUN",
    // level data: the calculator question ({0} the result, {1} the steps) and the quiz question
    "UI_CALCULATOR_QUESTION", "QUIZ_QUESTION_1",
    // level data: the other quiz questions and the answers of each
    "QUIZ_QUESTION_2", "QUIZ_1_GREEN", "QUIZ_1_ORANGE", "QUIZ_2_GREEN", "QUIZ_2_ORANGE",
};

constexpr int ENDING_PHRASES = 68;  // the results screen picks ENDING_PHRASE_<1..68> at random

}  // namespace

const std::vector<std::string>& LevelNames() {
    static const std::vector<std::string> names = {
        "Sample",  "PullPin01", "PullPin02", "PullPin03", "PullPin04", "PullPin05", "PullPin06", "PullPin07",
        "PullPin08", "PullPin09", "PullPin10", "PullPin11", "PullPin12", "PullPin13", "PullPin14", "PullPin15",
        "RingBoy01", "RingBoy02", "RingBoy03",
        "ToiletRoll_2", "Race_2", "Park_2", "Dive_2",
        "FillUp_1", "FillUp_2", "Pee_1", "Pee_2", "PoopJet_1", "PoopJet_2",
        "DogWalk_1", "DogWalk_2", "BirdPoop_1", "BirdPoop_2",
        "Pull_1",   "Pull_2",     "Pull_3", "Pull_4",  "Pull_5",   "RingBoy_1",
        "FillUp_1", "CleanToilet_1", "ToiletRoll_1", "Dive_1", "PoopJet_1", "DogWalk_1", "Stencil_1",
        "BirdPoop_1", "Race_1", "Pee_1", "Sort_1", "FlickPet_1", "Quiz_1", "FindGerm_1", "Park_1",
        "Quiz_2", "Sort_2", "FindGerm_2", "CleanToilet_2", "FlickPet_2", "Stencil_2",
    };
    return names;
}

std::string IntroTextId(const std::string& levelName) {
    return Upper(levelName.substr(0, levelName.find('_'))) + "_1";
}

std::string EndTextId(const std::string& levelName) { return "END_" + Upper(levelName); }

const std::vector<std::string>& All() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out(std::begin(SCREEN_TEXTS), std::end(SCREEN_TEXTS));
        for (int i = 1; i <= ENDING_PHRASES; ++i) out.push_back("ENDING_PHRASE_" + std::to_string(i));
        for (const std::string& level : LevelNames()) {
            out.push_back(IntroTextId(level));
            out.push_back(EndTextId(level));
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }();
    return ids;
}

}  // namespace TextIds
