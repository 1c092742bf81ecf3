#pragma once
// Lays out and draws text: each glyph is rasterised once by SDL_ttf (in white, with its outlined
// twin when a label has an outline) into a texture atlas, then drawn as tinted quads through the batch.
// Lines break at spaces to fit the rectangle and at "\n". A text with Arabic letters arrives in display
// order (see ArabicForms.h): its letters are joined, and its lines are filled from the end of the text,
// so the top line holds the sentence's beginning.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/CallArg.h"
#include "engine/render/TextureAtlas.h"
#include "engine/ui/TextLabel.h"

struct _TTF_Font;

namespace engine {

class FontCache;
class QuadBatch;

class TextPainter {
public:
    struct Style {
        const std::string* font = nullptr;      // the font file
        const std::string* fallback = nullptr;  // for characters the font lacks; may be null
        int pixelSize = 0;                      // of the output
        int outlinePixels = 0;                  // 0: no outline
        glm::vec4 color{1};
        glm::vec4 outlineColor{0, 0, 0, 1};
        TextAlignment alignment = TextAlignment::MIDDLE_CENTER;
    };

    TextPainter(FontCache& fonts, TextureAtlas& atlas) : fonts(fonts), atlas(atlas) {}

    // Forgets every glyph, for an atlas about to be cleared.
    void Forget() { glyphs.clear(); }

    // Draws text in rect (screen units, origin bottom left), where one screen unit is unitPixels output
    // pixels; alpha multiplies both colours.
    void Draw(QuadBatch& batch, std::string_view text, const Rect& rect, float unitPixels, const Style& style,
              float alpha);

private:
    struct Glyph {
        TextureAtlas::Entry entry;  // texture 0: nothing to draw (a space)
        int advance = 0;            // pixels
    };
    struct Face {
        _TTF_Font* font = nullptr;
        std::uint32_t id = 0;
    };
    struct Line {
        size_t begin, end;  // into the shaped characters
        int width;          // pixels
    };

    const Glyph& GlyphOf(const Face& face, char32_t c);
    // The face that has c: the style's font, or the fallback when only it has the character.
    const Face& FaceFor(char32_t c);
    int Advance(char32_t c) { return GlyphOf(FaceFor(c), c).advance; }
    void BreakLines(size_t begin, size_t end, int maxWidth, bool fromEnd);
    void DrawLine(QuadBatch& batch, const Line& line, glm::vec2 pen, float unitPixels, bool outlinePass,
                  const glm::vec4& color);

    FontCache& fonts;
    TextureAtlas& atlas;
    std::unordered_map<std::uint64_t, Glyph> glyphs;  // by face id and character
    // This call's faces, fill and outline, of the font and the fallback.
    Face main, fallback, mainRim, fallbackRim;
    bool outlining = false;  // drawing the outline pass: faces are the outlined twins
    int outlineShift = 0;    // pixels the plain glyphs sit inside their outlined twins
    std::vector<char32_t> chars;  // reused each call
    std::vector<Line> lines;
};

}  // namespace engine
