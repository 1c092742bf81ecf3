/*
 * Turns UTF-8 text into textured quads inside a rectangle. Draw opens the faces, decodes the text
 * into chars, has Arabic shaped, and lets BreakLines fill lines with index ranges and pixel
 * widths. DrawLine then walks those ranges, once for the outline if there is one and once for the
 * fill. Measuring and drawing share GlyphOf, so a glyph is rasterised on first need and found in
 * the cache afterwards. The faces, chars, lines and outlining flag belong to the current Draw
 * call, and the helpers rely on Draw having set them.
 */
#include "engine/render/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <iterator>

#include "engine/render/ArabicForms.h"
#include "engine/render/FontCache.h"
#include "engine/render/QuadBatch.h"

namespace engine {

namespace {

// Appends the code points of UTF-8 text; a broken sequence becomes U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, and 0 marks a byte that cannot lead. For C3 A9 the
        // length is 2: the lead leaves 3, and (3 << 6) | 0x29 gives 0xE9, é.
        int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Stepping one byte instead of the claimed length lets decoding pick up a valid
            // character that follows a broken lead.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(length);
    }
}

// Chinese and Japanese put no spaces between words: a line may break between any two of their
// characters, except before the punctuation and small kana that must not start a line.
bool IsCjk(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}
// A refused break leaves the previous one standing, so the character before the punctuation moves
// down with it. With 10-pixel characters and a 25-pixel line, 日本。 breaks after 日, and 本。 starts
// the next line.
bool MayStartLine(char32_t c) {
    static constexpr char32_t NEVER_FIRST[] = {U'、', U'。', U'，', U'．', U'！', U'？', U'）', U'」', U'』', U'ー', U'〜',
                                               U'ッ', U'っ', U'ャ', U'ュ', U'ョ', U'ゃ', U'ゅ', U'ょ', U'：', U'；', U'!', U'?'};
    return std::find(std::begin(NEVER_FIRST), std::end(NEVER_FIRST), c) == std::end(NEVER_FIRST);
}

// The alignment's number is 3 * row + column, with columns from the left and rows from the top: 5
// is column 2, row 1.
int ColumnOf(TextAlignment alignment) { return static_cast<int>(alignment) % 3; }
int RowOf(TextAlignment alignment) { return static_cast<int>(alignment) / 3; }

}  // namespace

const TextPainter::Face& TextPainter::FaceFor(char32_t c) {
    const Face& own = outlining ? mainRim : main;
    const Face& other = outlining ? fallbackRim : fallback;
    // Coverage is asked of the plain fonts in both passes, so a letter and its outline come from
    // the same font. A character neither font has stays with the style's font.
    if (!other.font || c == ' ' || TTF_GlyphIsProvided32(main.font, c)) return own;
    return TTF_GlyphIsProvided32(fallback.font, c) ? other : own;
}

const TextPainter::Glyph& TextPainter::GlyphOf(const Face& face, char32_t c) {
    // The face id fills the high 32 bits and the character the low ones: face 2 with 'A' (0x41)
    // gives 0x200000041. An outlined twin must have its own id, or it would share the plain
    // glyph's entry.
    const std::uint64_t key = (std::uint64_t{face.id} << 32) | c;
    if (auto found = glyphs.find(key); found != glyphs.end()) return found->second;
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face.font, c, &minX, &maxX, &minY, &maxY, &advance) == 0) glyph.advance = advance;
    if (c != ' ' && c != '\t') {
        if (SDL_Surface* drawn = TTF_RenderGlyph32_Blended(face.font, c, SDL_Color{255, 255, 255, 255})) {
            if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0)) {
                // RGBA32 fixes the byte order as R, G, B, A, which is what the atlas uploads. The
                // pitch goes along because surface rows may be padded.
                glyph.entry = atlas.Add(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
                SDL_FreeSurface(rgba);
            }
            SDL_FreeSurface(drawn);
        }
    }
    // A glyph that failed to rasterise is cached too and is not tried again until Forget. The
    // returned reference survives later insertions, since unordered_map does not move its
    // elements.
    return glyphs.emplace(key, glyph).first->second;
}

void TextPainter::BreakLines(size_t begin, size_t end, int maxWidth, bool fromEnd) {
    // Greedy, a word at a time; a word wider than the line gets a line of its own.
    const size_t first = lines.size();
    while (begin < end) {
        int width = 0;
        size_t cut = fromEnd ? end : begin;  // the line is [cut, end) from the end, [begin, cut) otherwise
        size_t lastBreak = cut;
        int widthAtBreak = 0;
        while (fromEnd ? cut > begin : cut < end) {
            const size_t at = fromEnd ? cut - 1 : cut;
            const int w = Advance(chars[at]);
            // Not after a space: the break recorded at the space already leaves its width out, and
            // a later one would count it in the line.
            const bool cjkBreak = !fromEnd && at > begin && (IsCjk(chars[at - 1]) || IsCjk(chars[at])) &&
                                  MayStartLine(chars[at]) && chars[at - 1] != ' ';
            if (chars[at] == ' ' || cjkBreak) {
                lastBreak = fromEnd ? at + 1 : at;
                // The width so far excludes the character at hand, so a line cut at a space is
                // measured, and later aligned, without that space.
                widthAtBreak = width;
            }
            // With no break recorded yet, an overlong word runs on. At 10 pixels a character and a
            // limit of 35, "ab cd" overflows at 'c' and goes back to the space: the first line is
            // [0, 2), 20 wide. From the end it overflows at 'b', and the first line is [3, 5).
            if (width + w > maxWidth && lastBreak != (fromEnd ? end : begin)) {
                cut = lastBreak;
                width = widthAtBreak;
                break;
            }
            width += w;
            cut = fromEnd ? cut - 1 : cut + 1;
        }
        if (fromEnd) {
            lines.push_back({cut, end, width});
            end = cut;
            while (end > begin && chars[end - 1] == ' ') --end;  // the space the line broke at
        } else {
            lines.push_back({begin, cut, width});
            begin = cut;
            while (begin < end && chars[begin] == ' ') ++begin;
        }
    }
    if (lines.size() == first) lines.push_back({begin, begin, 0});  // an empty paragraph keeps its line
}

void TextPainter::DrawLine(QuadBatch& batch, const Line& line, glm::vec2 pen, float unitPixels, bool outlinePass,
                           const glm::vec4& color) {
    const float toScreen = 1.0f / unitPixels;
    char32_t previous = 0;
    for (size_t i = line.begin; i < line.end; ++i) {
        const char32_t c = chars[i];
        const Face& face = FaceFor(c);
        if (previous) pen.x += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face.font, previous, c)) * toScreen;
        previous = c;
        const Glyph& glyph = GlyphOf(face, c);
        if (glyph.entry.texture) {
            // Outlined glyphs are rasterised larger by the outline on every side.
            const float grow = outlinePass ? 0.0f : static_cast<float>(outlineShift) * toScreen;
            const glm::vec2 size = glm::vec2(glyph.entry.size) * toScreen;
            // The pen marks the line's top left corner and y points up. The plain glyph moves
            // right and down by the outline, which centres it in its twin: 2 outline pixels at 2
            // pixels per unit shift it by 1 unit.
            const float left = pen.x + grow;
            const float top = pen.y - grow;
            const glm::vec3 corners[4] = {{left, top - size.y, 0},
                                          {left + size.x, top - size.y, 0},
                                          {left + size.x, top, 0},
                                          {left, top, 0}};
            batch.AddPicture(corners, glyph.entry.texture, glyph.entry.uv, color);
        }
        // The outlined twin advances as far as the plain glyph, so both passes line up.
        const Face& plain = outlinePass ? (&face == &mainRim ? main : fallback) : face;
        pen.x += static_cast<float>(GlyphOf(plain, c).advance) * toScreen;
    }
}

void TextPainter::Draw(QuadBatch& batch, std::string_view text, const Rect& rect, float unitPixels,
                       const Style& style, float alpha) {
    if (text.empty() || !style.font || !fonts.Started() || style.pixelSize < 1 || unitPixels <= 0) return;
    main = {fonts.Open(*style.font, style.pixelSize, 0), fonts.IdOf(*style.font, style.pixelSize, 0)};
    if (!main.font) return;
    // Faces left from the previous call must go, or FaceFor could pick a fallback this style does
    // not have.
    fallback = {};
    if (style.fallback && *style.fallback != *style.font)
        fallback = {fonts.Open(*style.fallback, style.pixelSize, 0), fonts.IdOf(*style.fallback, style.pixelSize, 0)};
    mainRim = fallbackRim = {};
    outlineShift = style.outlinePixels;
    if (style.outlinePixels > 0) {
        mainRim = {fonts.Open(*style.font, style.pixelSize, style.outlinePixels),
                   fonts.IdOf(*style.font, style.pixelSize, style.outlinePixels)};
        if (fallback.font)
            fallbackRim = {fonts.Open(*style.fallback, style.pixelSize, style.outlinePixels),
                           fonts.IdOf(*style.fallback, style.pixelSize, style.outlinePixels)};
        // Without the outlined face the text is still drawn, with the fill pass only and no shift.
        if (!mainRim.font) outlineShift = 0;
    }
    // Line breaking measures through FaceFor, so it must see the plain faces.
    outlining = false;

    chars.clear();
    DecodeUtf8(text, chars);
    const bool rightToLeft = std::any_of(chars.begin(), chars.end(), ArabicForms::IsArabic);
    if (rightToLeft) ArabicForms::ShapeDisplayOrder(chars);

    // Paragraphs at line breaks; a reversed text has its paragraphs reversed too.
    lines.clear();
    const int maxWidth = std::max(1, static_cast<int>(rect.width * unitPixels));
    size_t paragraphEnd = rightToLeft ? chars.size() : 0;
    if (rightToLeft) {
        // The test comes before the decrement, so the unsigned index visits 0 and stops. Going
        // backwards puts the paragraph that was written first on the top line.
        for (size_t i = chars.size(); i-- > 0;)
            if (chars[i] == '\n') {
                BreakLines(i + 1, paragraphEnd, maxWidth, true);
                paragraphEnd = i;
            }
        BreakLines(0, paragraphEnd, maxWidth, true);
    } else {
        size_t begin = 0;
        // Running one past the last character closes the final paragraph; "a\n" therefore gives
        // two lines, the second empty.
        for (size_t i = 0; i <= chars.size(); ++i)
            if (i == chars.size() || chars[i] == '\n') {
                BreakLines(begin, i, maxWidth, false);
                begin = i + 1;
            }
    }

    const float toScreen = 1.0f / unitPixels;
    const float lineHeight = static_cast<float>(TTF_FontLineSkip(main.font)) * toScreen;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const int column = ColumnOf(style.alignment);
    const int row = RowOf(style.alignment);
    // Row 0, 1 or 2 takes none, half or all of the spare height off the top. A block of 40 in a
    // height of 100 at y 0 starts at 100, 70 or 40.
    const float top = rect.y + rect.height - (rect.height - blockHeight) * 0.5f * static_cast<float>(row);
    glm::vec4 fill = style.color;
    fill.a *= alpha;
    glm::vec4 rim = style.outlineColor;
    rim.a *= alpha;
    // The whole outline first, then the letters over it, so no rim covers a neighbouring letter.
    for (int pass = outlineShift > 0 ? 0 : 1; pass < 2; ++pass) {
        outlining = pass == 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const float width = static_cast<float>(lines[i].width) * toScreen;
            const float x = rect.x + (rect.width - width) * 0.5f * static_cast<float>(column);
            const float y = top - lineHeight * static_cast<float>(i);
            DrawLine(batch, lines[i], {x, y}, unitPixels, outlining, outlining ? rim : fill);
        }
    }
    outlining = false;
}

}  // namespace engine
