#pragma once
// Every flat thing the renderer draws goes through one batch: pictures from texture atlases, shaded
// shapes (walls, floors, pins, backgrounds), text glyphs, lines, trails and particles. Quads are
// gathered in drawing order and sent in one draw call for every run of quads that share a texture;
// shapes need no texture, so they never break a run.
//
// One vertex format serves every kind: the fragment shader picks the look by `kind`. Shapes are drawn
// from a signed distance in the shape's own units (`local`, `halfSize`), so edges and outlines stay
// smooth at any size.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/GlProgram.h"

namespace engine {

enum class QuadKind : std::uint8_t {
    PICTURE = 0,   // the texture times the colour
    FLAT = 1,      // the colour alone (lines, trails, plain images)
    BOX = 2,       // rounded rectangle
    ELLIPSE = 3,
    CAPSULE = 4,   // a box with fully rounded ends
    RING = 5,      // a ring inside the ellipse, as thick as the outline width
    SPIKES = 6,    // a row of triangles pointing up
    BACKDROP = 7,  // a vertical gradient from colour (top) to outline colour (bottom) with a pattern
    GLOW = 8,      // a soft round dot (particles without a picture)
    RADIAL = 9,    // the texture times the colour, cut to a sweep clockwise from the top (timers)
};

// How a shape is filled: its colours, the outline width and corner radius in the shape's units, and
// the shading (0 flat, 1 strong: lighter at the top, darker at the bottom, a light rim).
struct ShapeLook {
    glm::vec4 color{1};
    glm::vec4 outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    float cornerRadius = 0;
    float shading = 0;
    float pattern = 0;  // BACKDROP only: 0 none, 1 dots, 2 stripes, 3 tiles
    float patternScale = 1;  // BACKDROP only: pattern cells per 100 pixels of the screen's height
};

class QuadBatch {
public:
    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    bool Ok() const { return program.Ok(); }
    const std::string& Error() const { return program.Error(); }

    // Starts a run of quads seen through viewProjection (world or screen pixels to clip space).
    void Begin(const glm::mat4& viewProjection);
    // corners: bottom left, bottom right, top right, top left. uv: left u, top v, right u, bottom v.
    void AddPicture(const glm::vec3 (&corners)[4], unsigned texture, const glm::vec4& uv, const glm::vec4& color);
    // A picture shown only within `fill` (0..1) of a turn, clockwise from the top; texture 0: the colour.
    void AddRadialPicture(const glm::vec3 (&corners)[4], unsigned texture, const glm::vec4& uv, const glm::vec4& color,
                          float fill);
    void AddFlat(const glm::vec3 (&corners)[4], const glm::vec4& color);
    // halfSize: the shape's half extent in its own units, the distance the corners stand from its centre.
    void AddShape(const glm::vec3 (&corners)[4], QuadKind kind, const glm::vec2& halfSize, const ShapeLook& look);
    // Sends what was gathered; Begin, a texture change and any other drawing call it.
    void Flush();

    // Runs before every draw call (the atlas makes its mipmaps there).
    void SetFlushHook(std::function<void()> hook) { beforeFlush = std::move(hook); }

    // Draw calls sent since the counter was last reset.
    int DrawCalls() const { return drawCalls; }
    void ResetDrawCalls() { drawCalls = 0; }

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec2 local;
        glm::vec4 shape;     // half size x, y; corner radius; outline width
        glm::vec4 extra;     // shading, pattern, pattern scale, kind
        std::uint8_t color[4];
        std::uint8_t outline[4];
    };

    void Push(const glm::vec3 (&corners)[4], const glm::vec4& uv, const glm::vec2& halfSize, const glm::vec4& color,
              const glm::vec4& outline, const glm::vec4& shape, const glm::vec4& extra);
    void UseTexture(unsigned texture);

    GlProgram program;
    int viewProjectionUniform = -1;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    unsigned whiteTexture = 0;    // bound for runs without pictures
    unsigned currentTexture = 0;  // the pictures' texture of the run being gathered
    bool runHasPictures = false;
    std::vector<Vertex> vertices;
    int bufferQuads = 0;         // quads the GL buffers hold room for
    int drawCalls = 0;
    std::function<void()> beforeFlush;
};

}  // namespace engine
