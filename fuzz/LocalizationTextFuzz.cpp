// A language's text file "Localizations/<code>.txt": every line either gives a text or is named as a
// fault, and every text can be prepared for right-to-left display without losing a byte.
#include "FuzzSupport.h"
#include "localization/LanguageText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LanguageText::Table table;
    std::vector<std::string> faults;
    LanguageText::AddLines(fuzz::Bytes(data, size), table, faults);
    for (const auto& [id, text] : table)
        fuzz::Check(LanguageText::ReverseForDisplay(text).size() == text.size(), "display order keeps every byte");
    return 0;
}
