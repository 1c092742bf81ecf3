/*
 * Collects quads on the CPU and draws each run of them with one OpenGL call. The Add methods pass
 * through Push, which writes four vertices carrying all the numbers the shader needs, so pictures
 * and shapes can share a run. UseTexture ends a run when a picture needs another texture, Begin
 * when the view changes, and Flush uploads and draws what is waiting. Quads keep the order they
 * were added in, and the last ones stay undrawn until Flush runs. Construction, drawing and
 * destruction need a current OpenGL context.
 */
#include "engine/render/QuadBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// The location numbers must match the attribute calls in the constructor. aShape, aExtra and the
// colours are equal at all four corners, so the fragment shader gets them unchanged, while vUv and
// vLocal vary across the quad. The kind travels as a float in aExtra.w; the fragment shader adds
// 0.5 before cutting it to an int, so 2.9999 still reads as 3.
const char* const VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aExtra;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aOutline;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec2 vLocal;
out vec4 vShape;
out vec4 vExtra;
out vec4 vColor;
out vec4 vOutline;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vShape = aShape;
    vExtra = aExtra;
    vColor = aColor;
    vOutline = aOutline;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Distances are negative inside a shape and in the shape's own units; fwidth turns them into pixels for
// the smooth edge.
const char* const FRAGMENT_SHADER = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
in vec4 vShape;
in vec4 vExtra;
in vec4 vColor;
in vec4 vOutline;
uniform sampler2D uTexture;
out vec4 fragColor;

float RoundBox(vec2 p, vec2 b, float r) {
    r = clamp(r, 0.0, min(b.x, b.y));
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

float Ellipse(vec2 p, vec2 b) {
    b = max(b, vec2(1e-4));
    return (length(p / b) - 1.0) * min(b.x, b.y);
}

// Teeth as wide as they are tall, spread evenly over the width.
float Spikes(vec2 p, vec2 b) {
    float count = max(1.0, floor(b.x / (b.y * 2.0) + 0.5) * 2.0);
    float w = 2.0 * b.x / count;
    float u = mod(p.x + b.x, w) / w - 0.5;
    float slope = 4.0 * b.y / w;
    float top = b.y - abs(u) * w * slope;
    float d = (p.y - top) / sqrt(1.0 + slope * slope);
    return max(d, max(-b.y - p.y, abs(p.x) - b.x));
}

vec4 Backdrop() {
    vec2 extent = max(vShape.xy, vec2(1e-4));
    float t = clamp(vLocal.y / extent.y * 0.5 + 0.5, 0.0, 1.0);
    vec3 base = mix(vOutline.rgb, vColor.rgb, t);
    float pattern = vExtra.y;
    vec2 cell = vLocal / (2.0 * extent.y) * vExtra.z;
    float light = 1.0;
    if (pattern > 0.5 && pattern < 1.5) {
        vec2 q = fract(cell + vec2(0.5 * step(1.0, mod(floor(cell.y), 2.0)), 0.0)) - 0.5;
        light = length(q) < 0.16 ? 1.07 : 1.0;
    } else if (pattern > 1.5 && pattern < 2.5) {
        light = fract(cell.x + cell.y) < 0.5 ? 1.04 : 1.0;
    } else if (pattern > 2.5) {
        vec2 f = fract(cell);
        float grout = min(min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y));
        light = grout < 0.035 ? 0.9 : 1.0 + 0.05 * (f.y - 0.5);
    }
    return vec4(base * light, 1.0);
}

void main() {
    int kind = int(vExtra.w + 0.5);
    if (kind == 0) {
        fragColor = texture(uTexture, vUv) * vColor;
        return;
    }
    if (kind == 1) {
        fragColor = vColor;
        return;
    }
    if (kind == 7) {
        fragColor = Backdrop();
        return;
    }
    if (kind == 9) {
        // Clockwise from the top: 0 at twelve o'clock, 1 all the way round.
        float turn = fract(atan(vLocal.x, vLocal.y) / 6.2831853 + 1.0);
        if (turn > vShape.z) discard;
        fragColor = texture(uTexture, vUv) * vColor;
        return;
    }
    vec2 extent = max(vShape.xy, vec2(1e-4));
    if (kind == 8) {
        float r = length(vLocal / extent);
        fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.35, 1.0, r)));
        return;
    }
    float outlineWidth = vShape.w;
    float d;
    if (kind == 2) d = RoundBox(vLocal, extent, vShape.z);
    else if (kind == 3) d = Ellipse(vLocal, extent);
    else if (kind == 4) d = RoundBox(vLocal, extent, min(extent.x, extent.y));
    else if (kind == 5) d = abs(Ellipse(vLocal, extent - vShape.z * 0.5)) - vShape.z * 0.5;
    else d = Spikes(vLocal, extent);
    float aa = max(fwidth(d), 1e-5);
    float coverage = 1.0 - smoothstep(-0.5 * aa, 0.5 * aa, d);
    if (coverage <= 0.0) discard;
    float shading = vExtra.x;
    float height = clamp(vLocal.y / extent.y, -1.0, 1.0);
    vec3 fill = vColor.rgb * (1.0 + shading * 0.22 * height);
    // A thin light band just inside the upper edge, as if lit from above.
    float inner = -d - outlineWidth;
    float band = max(outlineWidth, 2.0 * aa);
    float rim = (1.0 - smoothstep(0.0, band, inner)) * step(0.0, inner) * max(height, 0.0);
    fill = mix(fill, vec3(1.0), 0.35 * shading * rim);
    float edge = outlineWidth > 0.0 ? smoothstep(-outlineWidth - 0.5 * aa, -outlineWidth + 0.5 * aa, d) : 0.0;
    vec3 rgb = mix(fill, vOutline.rgb, edge * vOutline.a);
    fragColor = vec4(rgb, vColor.a * coverage);
}
)";

// Packs a colour into four bytes, clamped first so that values outside 0 to 1 cannot wrap around:
// 0.5 becomes 127.5, rounded to 128, and 1.7 becomes 255.
void PackColor(const glm::vec4& color, std::uint8_t (&out)[4]) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(color[i], 0.0f, 1.0f) * 255));
}

// Quads the CPU list has room for from the start, and the smallest size Flush gives the GPU
// buffers.
constexpr int INITIAL_QUADS = 1024;

}  // namespace

QuadBatch::QuadBatch() : program(VERTEX_SHADER, FRAGMENT_SHADER) {
    // If the shaders failed, no OpenGL objects are made here.
    if (!program.Ok()) return;
    viewProjectionUniform = program.Uniform("uViewProjection");
    // glUniform1i writes to the program in use, so the program is selected first. The sampler is
    // set to unit 0 once, matching GL_TEXTURE0 in Flush.
    glUseProgram(program.Id());
    glUniform1i(program.Uniform("uTexture"), 0);

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    // glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER, so this must
    // come before the attribute calls.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const GLsizei stride = sizeof(Vertex);
    auto attribute = [&](GLuint index, GLint count, GLenum type, GLboolean normalized, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, type, normalized, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position));
    attribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv));
    attribute(2, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, local));
    attribute(3, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, shape));
    attribute(4, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, extra));
    // GL_TRUE makes OpenGL scale the bytes back to 0..1, undoing PackColor: 255 arrives in the
    // shader as 1.0.
    attribute(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
    attribute(6, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, outline));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; this texture has only its first level and
    // would be incomplete without this setting.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    vertices.reserve(INITIAL_QUADS * 4);
}

QuadBatch::~QuadBatch() {
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
}

void QuadBatch::Begin(const glm::mat4& viewProjection) {
    // Waiting quads were meant for the previous view, so they are drawn before the matrix is
    // replaced.
    Flush();
    glUseProgram(program.Id());
    glUniformMatrix4fv(viewProjectionUniform, 1, GL_FALSE, glm::value_ptr(viewProjection));
    currentTexture = 0;
}

void QuadBatch::UseTexture(unsigned texture) {
    // Shapes read no texture, so only pictures of another texture end a run.
    if (runHasPictures && texture != currentTexture) Flush();
    // Set only after the Flush above, which still draws with the old texture. A run holding only
    // shapes takes on the texture without being split: shape, picture A, shape, picture A is one
    // draw call, and a picture B after them starts a second.
    currentTexture = texture;
    runHasPictures = true;
}

void QuadBatch::AddPicture(const glm::vec3 (&corners)[4], unsigned texture, const glm::vec4& uv,
                           const glm::vec4& color) {
    UseTexture(texture);
    // local and shape stay zero because the shader's picture branch reads only the uv and the
    // colour.
    Push(corners, uv, glm::vec2(0), color, glm::vec4(0), glm::vec4(0),
         glm::vec4(0, 0, 0, static_cast<float>(QuadKind::PICTURE)));
}

void QuadBatch::AddRadialPicture(const glm::vec3 (&corners)[4], unsigned texture, const glm::vec4& uv,
                                 const glm::vec4& color, float fill) {
    // An image without a picture samples the white texture: its colour alone.
    UseTexture(texture ? texture : whiteTexture);
    // A half size of 1 makes local run from -1 to 1, so the shader can take the angle about the
    // quad's centre. fill goes in shape.z, the share of a turn kept clockwise from the top: 0.25
    // leaves the upper right quarter.
    Push(corners, texture ? uv : glm::vec4(0, 0, 1, 1), glm::vec2(1), color, glm::vec4(0), glm::vec4(1, 1, fill, 0),
         glm::vec4(0, 0, 0, static_cast<float>(QuadKind::RADIAL)));
}

// Calls no UseTexture, as a flat quad samples nothing and so never ends a run.
void QuadBatch::AddFlat(const glm::vec3 (&corners)[4], const glm::vec4& color) {
    Push(corners, glm::vec4(0), glm::vec2(0), color, glm::vec4(0), glm::vec4(0),
         glm::vec4(0, 0, 0, static_cast<float>(QuadKind::FLAT)));
}

// Packs the look into the two spare vectors, whose meaning depends on the kind. The shader reads
// cornerRadius as a corner radius for kind 2 but as the thickness of the ring for kind 5, and kind
// 7 blends from outlineColor at the bottom to color at the top. halfSize goes in twice: as local
// it varies over the quad, in shape it stays fixed as the extent to measure against.
void QuadBatch::AddShape(const glm::vec3 (&corners)[4], QuadKind kind, const glm::vec2& halfSize,
                         const ShapeLook& look) {
    Push(corners, glm::vec4(0), halfSize, look.color, look.outlineColor,
         glm::vec4(halfSize, look.cornerRadius, look.outlineWidth),
         glm::vec4(look.shading, look.pattern, look.patternScale, static_cast<float>(kind)));
}

void QuadBatch::Push(const glm::vec3 (&corners)[4], const glm::vec4& uv, const glm::vec2& halfSize,
                     const glm::vec4& color, const glm::vec4& outline, const glm::vec4& shape, const glm::vec4& extra) {
    // Corners must come in the order lower left, lower right, upper right, upper left, as seen in
    // the quad's local axes. uv holds x and y for the upper left corner and z and w for the lower
    // right one, so the lower corners take w.
    const glm::vec2 uvs[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
    const glm::vec2 locals[4] = {{-halfSize.x, -halfSize.y}, {halfSize.x, -halfSize.y}, {halfSize.x, halfSize.y},
                                 {-halfSize.x, halfSize.y}};
    for (int i = 0; i < 4; ++i) {
        Vertex& v = vertices.emplace_back();
        v.position = corners[i];
        v.uv = uvs[i];
        v.local = locals[i];
        v.shape = shape;
        v.extra = extra;
        PackColor(color, v.color);
        PackColor(outline, v.outline);
    }
}

void QuadBatch::Flush() {
    // An empty run costs no draw call and does not call beforeFlush.
    if (vertices.empty()) return;
    // The hook runs before this method binds its own vertex array, buffer and texture, so bindings
    // it changes among those are set again below.
    if (beforeFlush) beforeFlush();
    const int quads = static_cast<int>(vertices.size() / 4);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    if (quads > bufferQuads) {
        // Grows to at least double, so a slowly rising count does not reallocate on each flush.
        // The first run of 10 quads makes room for 1024; a later one of 1500 makes room for 2048.
        bufferQuads = std::max(quads, std::max(bufferQuads * 2, INITIAL_QUADS));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferQuads * 4 * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
        // Indices depend only on a quad's position in the buffer, so they are written once per
        // growth and reused by later runs.
        std::vector<std::uint32_t> indices(static_cast<size_t>(bufferQuads) * 6);
        for (int q = 0; q < bufferQuads; ++q) {
            const std::uint32_t base = static_cast<std::uint32_t>(q) * 4;
            // Two triangles share the diagonal from corner 0 to corner 2. Quad 1 has base 4 and
            // gives 4, 5, 6 and 4, 6, 7.
            const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::copy(quad, quad + 6, indices.begin() + q * 6);
        }
        // The index buffer binding is stored in the bound vertex array, which is why later flushes
        // need not bind it again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    // Only the vertices in use are uploaded; the rest of the buffer may hold old data, which the
    // index count below keeps from being drawn.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data());
    glActiveTexture(GL_TEXTURE0);
    // After Begin a run of shapes alone has no texture of its own, so the white one is bound in
    // its place.
    glBindTexture(GL_TEXTURE_2D, currentTexture ? currentTexture : whiteTexture);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++drawCalls;
    // clear keeps the memory, so the next run refills the list without allocating until it
    // outgrows it.
    vertices.clear();
    // Lets the next run take any texture as its first without another flush.
    runHasPictures = false;
}

}  // namespace engine
