#pragma once
// Draws a world's loaded scenes with OpenGL 3.3 core: the level through the main camera, then the
// canvases over it. The window draws with it every frame; screenshots, the screenshot tests and the
// render benchmark draw with it offscreen (GlSurface). It needs a current context for its whole life.
//
// What is drawn, and how:
// - The last active Backdrop behind everything, over the whole view.
// - Opaque meshes (MeshRenderer + MeshFilter, see MeshDrawer.h) with depth, lit from above.
// - Then, back to front by sorting order, then distance from the camera, then scene order: sprites,
//   shapes, lines, trails, particles and see-through meshes. Flat things are batched: one draw call
//   for every run that shares a texture atlas page.
// - Sprites: a picture (a PNG, or an emoji from the art table rasterised once into the atlas) at
//   PIXELS_PER_UNIT texels per world unit or at the art table's height, tinted by the colour. Without a
//   picture the quad is the colour, as large as the node's box collider (or one unit). Sprites face the
//   camera: the node's rotation turns them within the screen; a node turned to face away shows its
//   picture mirrored; a node turned sideways (a character walking) still shows it whole, looking the way
//   it walks when the art table says the picture is a side view.
// - ShapeRenderers as shaded shapes with outlines; LineRenderers and TrailRenderers as ribbons facing
//   the camera (a trail narrows and fades toward its oldest point); ParticleEffects as camera-facing
//   quads computed from the effect's clock.
// - Canvases by sorting order, each subtree in child order (later siblings over earlier): Images on
//   their UIRect (horizontal and vertical fills cut the rectangle, radial ones sweep clockwise from the
//   top), Buttons through the Image on their node, TextLabels (TextPainter.h) in the label's font or
//   the chooser's. OpacityGroups fade what they hold.
// Inactive nodes and disabled components are not drawn. The world's Screen is the picture: it is drawn
// letterboxed into the output, with black bars where the shapes differ.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/data/CallArg.h"
#include "engine/render/FontCache.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/TextPainter.h"
#include "engine/render/TextureAtlas.h"

namespace engine {

class Backdrop;
class Camera;
class Canvas;
class Image;
class LineRenderer;
class MeshRenderer;
class Node;
class ParticleEffect;
class ShapeRenderer;
class Sprite;
class SpriteRenderer;
class TextLabel;
class TrailRenderer;
class World;

class GlSceneRenderer {
public:
    static constexpr float PIXELS_PER_UNIT = 100;  // texels of a picture file per world unit
    static constexpr int EMOJI_PIXELS = 109;       // the colour emoji font's one bitmap size (136 x 128 cells)
    static constexpr int MAX_PARTICLES = 512;      // drawn per effect at most
    // Glyph atlas pages kept at most. Labels growing or shrinking in an animation need their glyphs at
    // every size they pass through; past this the atlas starts afresh with the glyphs still in use.
    static constexpr int MAX_GLYPH_PAGES = 4;

    GlSceneRenderer();
    ~GlSceneRenderer() = default;
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    // False when a shader did not build (then Error says why and Draw only clears).
    bool Ok() const { return batch.Ok() && meshes.Ok(); }
    std::string Error() const { return batch.Ok() ? meshes.Error() : batch.Error(); }

    // The TrueType file of labels whose chooser names none, and of characters their font lacks.
    void SetFontFile(std::string path) { fontFile = std::move(path); }
    // Names a label's font file (the language's font, say); null or empty means the default file. The
    // string must outlive the frame.
    using FontChooser = std::function<const std::string*(const TextLabel&)>;
    void SetFontChooser(FontChooser chooser) { fontChooser = std::move(chooser); }

    // Draws the frame into the current framebuffer, outputSize pixels. The caller presents it.
    void Draw(const World& world, glm::ivec2 outputSize);

    struct FrameStats {
        int drawCalls = 0;  // of the last frame
        int items = 0;      // things drawn in the level, canvases aside
        int glyphPages = 0; // texture pages the glyphs take
    };
    const FrameStats& Stats() const { return stats; }
    // Where the picture went in the output, pixels from the bottom left (the letterbox).
    const Rect& Viewport() const { return viewport; }

private:
    struct Picture {
        Ref<Sprite> sprite;
        TextureAtlas::Entry entry;  // texture 0: no picture (a missing file, an emoji that did not draw)
        glm::vec2 worldSize{1};     // as a sprite renderer draws it
    };
    enum class ItemKind : std::uint8_t { SPRITE, SHAPE, LINE, TRAIL, PARTICLES, MESH };
    struct Item {
        int order;
        float depth;
        int sequence;
        ItemKind kind;
        const void* what;
    };

    void Collect(const Node& node);
    void DrawWorld(const World& world, const Camera& camera);
    void DrawBackdrop(const Backdrop& backdrop);
    void DrawSprite(const SpriteRenderer& sprite);
    void DrawShape(const ShapeRenderer& shape);
    void DrawLine(const LineRenderer& line);
    void DrawTrail(const TrailRenderer& trail, double now);
    void DrawParticles(const ParticleEffect& effect);
    void DrawCanvasTree(const Node& node, bool isRoot);
    void DrawImage(const Image& image, const Rect& rect, float alpha);
    void DrawText(const TextLabel& label, const Rect& rect, float alpha, float unitPixels);

    // A camera-facing quad of the given half extents at centre, turned by angle (radians) in the screen.
    void FacingCorners(const glm::vec3& centre, const glm::vec2& half, float angle, glm::vec3 (&corners)[4]) const;
    // The picture of a sprite, made on first use; null for none.
    const Picture* PictureOf(const Ref<Sprite>& sprite);
    TextureAtlas::Entry Rasterize(const Sprite& sprite);
    float DepthOf(const glm::vec3& point) const { return glm::dot(point - eye, forward); }

    QuadBatch batch;
    MeshDrawer meshes;
    TextureAtlas pictures{true};
    TextureAtlas glyphAtlas{false};
    FontCache fonts;
    TextPainter text{fonts, glyphAtlas};
    std::string fontFile;
    FontChooser fontChooser;
    std::unordered_map<const Sprite*, Picture> pictureCache;

    // Gathered afresh each frame; the vectors keep their room, so a frame allocates nothing once warm.
    std::vector<const Camera*> cameras;
    std::vector<const Backdrop*> backdrops;
    std::vector<const Canvas*> canvases;
    std::vector<Item> items;
    std::vector<const MeshRenderer*> opaqueMeshes;
    int sequence = 0;

    // The frame's view.
    glm::vec3 eye{0}, forward{0, 0, 1}, viewRight{1, 0, 0}, viewUp{0, 1, 0};
    glm::vec2 screenSize{1};
    Rect viewport;
    float outputScale = 1;  // output pixels per screen pixel
    long frame = 0;
    FrameStats stats;
};

}  // namespace engine
