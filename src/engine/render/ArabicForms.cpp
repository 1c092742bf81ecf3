#include "engine/render/ArabicForms.h"

#include <algorithm>
#include <iterator>

namespace engine::ArabicForms {

namespace {

constexpr char32_t TATWEEL = 0x0640;
constexpr char32_t LAM = 0x0644;

// Each letter's isolated presentation form and how many forms it has: 4 for letters that join on both
// sides (isolated, final, initial, medial follow one another), 2 for letters that join only to the
// letter before them, 1 for hamza, which joins neither way. Read from the decompositions of the
// presentation forms in Unicode's character data.
struct Letter {
    char32_t base;
    char32_t isolated;
    int forms;
};
constexpr Letter LETTERS[] = {
    {0x0621, 0xFE80, 1},
    {0x0622, 0xFE81, 2},
    {0x0623, 0xFE83, 2},
    {0x0624, 0xFE85, 2},
    {0x0625, 0xFE87, 2},
    {0x0626, 0xFE89, 4},
    {0x0627, 0xFE8D, 2},
    {0x0628, 0xFE8F, 4},
    {0x0629, 0xFE93, 2},
    {0x062A, 0xFE95, 4},
    {0x062B, 0xFE99, 4},
    {0x062C, 0xFE9D, 4},
    {0x062D, 0xFEA1, 4},
    {0x062E, 0xFEA5, 4},
    {0x062F, 0xFEA9, 2},
    {0x0630, 0xFEAB, 2},
    {0x0631, 0xFEAD, 2},
    {0x0632, 0xFEAF, 2},
    {0x0633, 0xFEB1, 4},
    {0x0634, 0xFEB5, 4},
    {0x0635, 0xFEB9, 4},
    {0x0636, 0xFEBD, 4},
    {0x0637, 0xFEC1, 4},
    {0x0638, 0xFEC5, 4},
    {0x0639, 0xFEC9, 4},
    {0x063A, 0xFECD, 4},
    {0x0641, 0xFED1, 4},
    {0x0642, 0xFED5, 4},
    {0x0643, 0xFED9, 4},
    {0x0644, 0xFEDD, 4},
    {0x0645, 0xFEE1, 4},
    {0x0646, 0xFEE5, 4},
    {0x0647, 0xFEE9, 4},
    {0x0648, 0xFEED, 2},
    {0x0649, 0xFEEF, 2},
    {0x064A, 0xFEF1, 4}
};

// Lam followed by an alef: the isolated ligature; its final form is the next code point.
struct LamAlef {
    char32_t alef;
    char32_t isolated;
};
constexpr LamAlef LAM_ALEF[] = {{0x0622, 0xFEF5}, {0x0623, 0xFEF7}, {0x0625, 0xFEF9}, {0x0627, 0xFEFB}};

const Letter* Find(char32_t c) {
    auto it = std::lower_bound(std::begin(LETTERS), std::end(LETTERS), c,
                               [](const Letter& l, char32_t value) { return l.base < value; });
    return it != std::end(LETTERS) && it->base == c ? it : nullptr;
}

bool IsMark(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }
// Joins the letter after it (in reading order).
bool JoinsForward(char32_t c) {
    if (c == TATWEEL) return true;
    const Letter* letter = Find(c);
    return letter && letter->forms == 4;
}
// Joins the letter before it.
bool JoinsBackward(char32_t c) {
    if (c == TATWEEL) return true;
    const Letter* letter = Find(c);
    return letter && letter->forms >= 2;
}

}  // namespace

bool IsArabic(char32_t c) { return (c >= 0x0600 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF); }

void ShapeDisplayOrder(std::vector<char32_t>& text) {
    // Work in reading order: the reverse of the display order.
    std::reverse(text.begin(), text.end());
    const size_t n = text.size();
    // The next letter, marks skipped; letters ahead of i are not rewritten yet.
    auto next = [&](size_t i) -> char32_t {
        for (size_t j = i + 1; j < n; ++j)
            if (!IsMark(text[j])) return text[j];
        return 0;
    };
    char32_t before = 0;  // the letter before i as written, marks skipped (its place already holds its form)
    size_t out = 0;
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = text[i];
        const Letter* letter = Find(c);
        if (!letter) {
            text[out++] = c;
            if (!IsMark(c)) before = c;
            continue;
        }
        const bool joinedBefore = JoinsForward(before) && JoinsBackward(c);
        if (c == LAM) {
            const char32_t alef = next(i);
            const auto* ligature = std::find_if(std::begin(LAM_ALEF), std::end(LAM_ALEF),
                                                [&](const LamAlef& l) { return l.alef == alef; });
            if (ligature != std::end(LAM_ALEF)) {
                text[out++] = ligature->isolated + (joinedBefore ? 1 : 0);
                // Marks between the two stay; the alef goes into the ligature.
                size_t j = i + 1;
                while (j < n && IsMark(text[j])) text[out++] = text[j++];
                i = j;
                before = alef;
                continue;
            }
        }
        const bool joinedAfter = JoinsForward(c) && JoinsBackward(next(i));
        int form = 0;  // isolated
        if (joinedBefore && joinedAfter) form = 3;
        else if (joinedBefore) form = 1;
        else if (joinedAfter) form = 2;
        text[out++] = form < letter->forms ? letter->isolated + static_cast<char32_t>(form) : letter->isolated;
        before = c;
    }
    text.resize(out);
    std::reverse(text.begin(), text.end());
}

}  // namespace engine::ArabicForms
