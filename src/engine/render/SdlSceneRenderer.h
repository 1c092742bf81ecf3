#pragma once
// Draws a world's loaded scenes into an SDL_Renderer: the level through the main camera, then the
// canvases over it. The desktop window draws with it every frame; tests draw into a software renderer
// on a surface and read the pixels back.
//
// What is drawn, and how:
// - SpriteRenderers, as quads at their node (position, rotation, scale), in sorting order, then from
//   far to near (larger z first), then in scene order. A sprite with a picture is its texture at
//   PIXELS_PER_UNIT texels per world unit, tinted by the colour; without one the quad is the colour,
//   as large as the node's box collider (the level's walls, floors and pins are laid out that way) or
//   one world unit when the node has none. Sprites are flat pictures facing the camera: the node's
//   rotation turns them within the screen, a node turned round to face away shows its picture
//   mirrored, and a node turned sideways (a character walking) still shows it whole, not edge-on.
// - Canvases by sorting order, each subtree in child order (later siblings over earlier): Images on
//   their UIRect (horizontal and vertical fills cut the rectangle; radial fills draw whole), Buttons
//   through the Image on their node, TextLabels with SDL2_ttf. OpacityGroups fade what they hold.
// Inactive nodes and disabled components are not drawn. Screen coordinates are the world's Screen
// (origin bottom left), stretched over the renderer's output.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/data/CallArg.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace engine {

class Camera;
class Image;
class Node;
class Sprite;
class SpriteRenderer;
class TextLabel;
class Texture;
class World;

class SdlSceneRenderer {
public:
    static constexpr float PIXELS_PER_UNIT = 100;  // texels of a sprite's picture per world unit

    // renderer is not owned and must outlive this object.
    explicit SdlSceneRenderer(SDL_Renderer* renderer);
    ~SdlSceneRenderer();
    SdlSceneRenderer(const SdlSceneRenderer&) = delete;
    SdlSceneRenderer& operator=(const SdlSceneRenderer&) = delete;

    // The TrueType file labels use (full path). Without one, or when it does not open, labels are
    // not drawn (one warning).
    void SetFontFile(std::string path) { fontFile = std::move(path); }
    // Picks a label's font file (the language's font, say); an empty answer means the default file.
    void SetFontChooser(std::function<std::string(const TextLabel&)> chooser) { fontChooser = std::move(chooser); }

    // Clears to the main camera's background (black without a main camera) and draws the frame. The
    // caller presents it.
    void Draw(const World& world);

private:
    // Sprites only name their image file: their pictures are decoded here, once.
    struct DecodedPicture {
        Ref<Sprite> sprite;
        std::unique_ptr<Texture> texture;  // null when the file does not decode
    };
    struct UploadedTexture {
        Ref<Texture> source;
        SDL_Texture* texture = nullptr;
    };
    struct TextKey {
        std::string font;
        int pixelSize;
        int outlinePixels;
        std::string text;
        std::uint32_t color;
        std::uint32_t outlineColor;
        int wrapWidth;
        int alignment;
        friend auto operator<=>(const TextKey&, const TextKey&) = default;
    };
    struct RenderedText {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        long lastFrame = 0;
    };

    void BeginFrame(const World& world);
    void DrawSprites(const World& world, const Camera& camera);
    void DrawSprite(const SpriteRenderer& sprite, const Camera& camera);
    void DrawCanvasTree(const Node& node, bool isRoot);
    void DrawImage(const Image& image, const Rect& rect, float alpha);
    void DrawText(const TextLabel& label, const Rect& rect, float alpha, float unitPixels);
    // corners in output pixels: bottom left, bottom right, top right, top left of the picture. uv:
    // the texture's left u, top v, right u, bottom v.
    void DrawQuad(const glm::vec2 (&corners)[4], const glm::vec4& color, SDL_Texture* texture, const glm::vec4& uv);
    // The output rectangle of a screen rectangle: x, y of its top left, width, height.
    Rect ToOutput(const Rect& screen) const;
    void EndFrame();

    // The uploaded picture of the sprite and its size in texels; nullptr when it has none or it does
    // not decode (then it is not tried again).
    SDL_Texture* TextureOfSprite(const Ref<Sprite>& sprite, glm::ivec2* size);
    SDL_Texture* Upload(Texture& texture);
    _TTF_Font* OpenFont(const std::string& file, int pixelSize, int outlinePixels);
    const RenderedText* RenderText(const TextKey& key);
    // Screen pixels (origin bottom left) to the renderer's output (origin top left).
    glm::vec2 ToOutput(const glm::vec2& screen) const;

    SDL_Renderer* renderer;
    bool ttfStarted = false;
    std::string fontFile;
    std::function<std::string(const TextLabel&)> fontChooser;
    std::map<const Texture*, UploadedTexture> textures;
    std::map<const Sprite*, DecodedPicture> pictures;
    struct OpenedFont {
        _TTF_Font* font = nullptr;  // owned
        long lastFrame = 0;
    };
    // Frames a font stays open unused: sizes change while labels animate, and each size is a font.
    static constexpr long FONT_KEEP_FRAMES = 600;
    std::map<std::string, OpenedFont> fonts;  // by file, size and outline
    std::set<std::string> unopenableFonts;
    std::map<TextKey, RenderedText> texts;    // kept while drawn each frame
    bool warnedNoFont = false;
    long frame = 0;
    glm::vec2 screenSize{1};
    glm::vec2 outputScale{1};
};

}  // namespace engine
