#pragma once
// Arabic letters take a different shape at the start, in the middle and at the end of a word. The
// texts system hands Arabic over in display order (characters reversed, so left to right is the
// reading order backwards); these functions give each letter of such a text its joined shape from
// the font's presentation forms, and join lam and alef into their ligature, so a label drawn glyph by
// glyph reads as written.
#include <string>
#include <vector>

namespace engine::ArabicForms {

// Whether c is a letter of the Arabic block or one of its presentation forms.
bool IsArabic(char32_t c);

// Rewrites text (display order, reversed) in place with contextual forms. Characters that are not
// Arabic letters stay as they are and break joining, except the vowel marks, which letters join across.
void ShapeDisplayOrder(std::vector<char32_t>& text);

}  // namespace engine::ArabicForms
