/*
 * Turns a world into SDL draw calls, one frame for each call of Draw. BeginFrame sets the frame
 * number and the screen-to-output scale that ToOutput relies on, so it has to run before anything
 * is placed. Sprites are then projected through the camera and canvas trees are walked on top;
 * pictures of both kinds end in DrawQuad, while text is copied as a ready texture. Decoded
 * pictures, uploaded textures, rendered texts and opened fonts stay in maps between frames:
 * BeginFrame drops pictures and textures whose source is gone, EndFrame drops texts and fonts by
 * their last use.
 */
#include "engine/render/SdlSceneRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics2d/ShapeColliders2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

SDL_Color ToSdl(const glm::vec4& color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

// Red lands in the highest byte: opaque red becomes 0xFF0000FF. Colours that round to the same
// bytes share a cached text.
std::uint32_t Pack(const glm::vec4& color) {
    const SDL_Color c = ToSdl(color);
    return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
}

SDL_Color Unpack(std::uint32_t packed) {
    return {static_cast<Uint8>(packed >> 24), static_cast<Uint8>(packed >> 16), static_cast<Uint8>(packed >> 8),
            static_cast<Uint8>(packed)};
}

// Column and row of an alignment: 0 left/top, 1 centre/middle, 2 right/bottom.
int ColumnOf(int alignment) { return alignment % 3; }
int RowOf(int alignment) { return alignment / 3; }

}  // namespace

SdlSceneRenderer::SdlSceneRenderer(SDL_Renderer* renderer) : renderer(renderer) {
    if (TTF_Init() == 0)
        ttfStarted = true;
    else
        LogWarning(std::string("text drawing is off: SDL_ttf did not start: ") + TTF_GetError());
}

// Fonts must be closed while SDL_ttf still runs, so TTF_Quit comes last, and only to match a
// TTF_Init that succeeded.
SdlSceneRenderer::~SdlSceneRenderer() {
    for (auto& [key, entry] : textures) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : texts) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : fonts) TTF_CloseFont(entry.font);
    if (ttfStarted) TTF_Quit();
}

void SdlSceneRenderer::Draw(const World& world) {
    BeginFrame(world);
    Camera* camera = Camera::Main(world);
    const SDL_Color clear = ToSdl(camera ? camera->backgroundColor : glm::vec4(0, 0, 0, 1));
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer);
    if (camera) DrawSprites(world, *camera);

    std::vector<Canvas*> canvases;
    world.FindComponents(canvases);
    std::erase_if(canvases, [](const Canvas* c) {
        const Node* parent = c->GetNode()->Parent();
        return !c->IsActiveAndEnabled() || (parent && parent->GetComponentInParent<Canvas>());
    });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* canvas : canvases) DrawCanvasTree(*canvas->GetNode(), true);
    EndFrame();
}

void SdlSceneRenderer::BeginFrame(const World& world) {
    ++frame;
    screenSize = Screen::SizeOf(&world);
    int width = 1, height = 1;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    // A 640x360 screen on a 1280x720 output gives a scale of 2 on both axes; differing aspect
    // ratios stretch the picture.
    outputScale = glm::vec2(width, height) / screenSize;
    // Governs quads drawn without a texture; textures carry a blend mode of their own, set when
    // they are made.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Pictures go first: erasing one destroys the Texture it owns, which empties the handle
    // checked in the loop below, so its SDL copy is freed in the same pass.
    std::erase_if(pictures, [](const auto& entry) { return !entry.second.sprite.Get(); });
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.source.Get()) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        it = textures.erase(it);
    }
}

// A font last used in frame 100 survives frame 700 and is closed at the end of frame 701. Its
// stamp moves only when a text is rendered, so an unchanging label can outlive its font; OpenFont
// opens it again when needed.
void SdlSceneRenderer::EndFrame() {
    for (auto it = texts.begin(); it != texts.end();) {
        if (it->second.lastFrame == frame) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        it = texts.erase(it);
    }
    for (auto it = fonts.begin(); it != fonts.end();) {
        if (frame - it->second.lastFrame <= FONT_KEEP_FRAMES) {
            ++it;
            continue;
        }
        TTF_CloseFont(it->second.font);
        it = fonts.erase(it);
    }
}

void SdlSceneRenderer::DrawSprites(const World& world, const Camera& camera) {
    std::vector<SpriteRenderer*> sprites;
    world.FindComponents(sprites);
    std::erase_if(sprites, [](const SpriteRenderer* s) { return !s->IsActiveAndEnabled(); });
    const glm::vec3 eye = camera.GetNode()->Position();
    const glm::vec3 forward = camera.GetNode()->Forward();
    auto depth = [&](const SpriteRenderer* s) { return glm::dot(s->GetNode()->Position() - eye, forward); };
    std::stable_sort(sprites.begin(), sprites.end(), [&](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return depth(a) > depth(b);
    });
    for (const SpriteRenderer* sprite : sprites)
        if (depth(sprite) > 0) DrawSprite(*sprite, camera);
}

void SdlSceneRenderer::DrawSprite(const SpriteRenderer& sprite, const Camera& camera) {
    const Node& node = *sprite.GetNode();
    glm::ivec2 pictureSize{0};
    SDL_Texture* texture = TextureOfSprite(sprite.sprite, &pictureSize);
    glm::vec2 size{1};
    glm::vec2 offset{0};
    if (texture) {
        size = glm::vec2(pictureSize) / PIXELS_PER_UNIT;
    } else if (const BoxCollider2D* box = node.GetComponent<BoxCollider2D>()) {
        size = box->size;
        offset = box->offset;
    }
    const glm::mat4& toWorld = node.WorldMatrix();
    const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(offset, 0, 1));
    const glm::vec3 right = glm::vec3(toWorld[0]);
    const glm::vec3 up = glm::vec3(toWorld[1]);
    const Node& eye = *camera.GetNode();
    const glm::vec3 viewRight = eye.Right();
    const glm::vec3 viewUp = eye.Up();
    // The node's axes as the camera sees them. The picture turns by the up axis's angle in the screen
    // plane (the right axis's when up points along the view); a right axis pointing back mirrors it.
    const glm::vec2 seenRight{glm::dot(right, viewRight), glm::dot(right, viewUp)};
    const glm::vec2 seenUp{glm::dot(up, viewRight), glm::dot(up, viewUp)};
    constexpr float EDGE_ON = 1e-3f;
    // Up seen as (0, 1) gives 0; up seen as (-1, 0) gives atan2(1, 0), a quarter turn
    // counterclockwise, and turnedRight becomes (0, 1).
    const float angle = glm::length(seenUp) > EDGE_ON ? std::atan2(-seenUp.x, seenUp.y)
                                                      : std::atan2(seenRight.y, seenRight.x);
    const glm::vec2 turnedRight{std::cos(angle), std::sin(angle)};
    // A node turned half round its y axis has seenRight (-1, 0) and turnedRight (1, 0): the dot
    // product is -1, so the picture is mirrored. The small margin keeps an edge-on node, whose
    // product hovers around 0, from flipping back and forth.
    const bool mirrored = glm::dot(seenRight, turnedRight) < -EDGE_ON;
    // The extent uses the axis's full length, which includes the node's scale, not its seen
    // length, so a node turned sideways keeps its width. The factor 0.5 is there because the
    // corners lie on both sides of the centre.
    const glm::vec3 across = (viewRight * turnedRight.x + viewUp * turnedRight.y) *
                             (glm::length(right) * size.x * 0.5f * (mirrored ? -1.0f : 1.0f));
    const glm::vec3 along = (viewRight * -turnedRight.y + viewUp * turnedRight.x) * (glm::length(up) * size.y * 0.5f);
    const glm::vec3 world3[4] = {centre - across - along, centre + across - along, centre + across + along,
                                 centre - across + along};
    glm::vec2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = ToOutput(glm::vec2(camera.WorldToScreenPoint(world3[i])));
    // A flip swaps the two ends of a texture axis: flipX puts u 1 at the left corners and 0 at the
    // right, leaving the corners where they are.
    const glm::vec4 uv{sprite.flipX ? 1 : 0, sprite.flipY ? 1 : 0, sprite.flipX ? 0 : 1, sprite.flipY ? 0 : 1};
    DrawQuad(corners, sprite.color, texture, uv);
}

// Draws a node before its children, so children lie over their parent. A node without a UIRect, or
// with an alpha of 0, draws nothing itself, yet its children are still visited; an inactive node
// cuts off its whole subtree.
void SdlSceneRenderer::DrawCanvasTree(const Node& node, bool isRoot) {
    if (!node.ActiveInHierarchy()) return;
    if (!isRoot && node.GetComponent<Canvas>()) return;  // a canvas of its own, drawn in its own order
    if (const UIRect* rect = node.GetComponent<UIRect>()) {
        const float alpha = OpacityGroup::EffectiveAlpha(node);
        if (alpha > 0) {
            const Rect screenRect = rect->GetScreenRect();
            const Image* image = node.GetComponent<Image>();
            if (image && image->IsActiveAndEnabled()) DrawImage(*image, screenRect, alpha);
            const TextLabel* label = node.GetComponent<TextLabel>();
            if (label && label->IsActiveAndEnabled()) DrawText(*label, screenRect, alpha, rect->ScreenScale().y);
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) DrawCanvasTree(*node.Child(i), false);
}

void SdlSceneRenderer::DrawImage(const Image& image, const Rect& rect, float alpha) {
    glm::ivec2 pictureSize{0};
    SDL_Texture* texture = TextureOfSprite(image.sprite, &pictureSize);
    Rect shown = rect;
    glm::vec4 uv{0, 0, 1, 1};
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    // The rectangle and the texture are cut alike, so a partial fill crops the picture instead of
    // squeezing it: 0.25 of a 200-wide image shows its left quarter, 50 wide.
    if (image.fillMethod == FillMethod::HORIZONTAL) {
        shown.width *= fill;
        uv.z = fill;
    } else if (image.fillMethod == FillMethod::VERTICAL) {
        // The screen's y runs upward, so a shorter height keeps the bottom part. The top v moves
        // to match: a fill of 0.25 shows v 0.75 to 1.
        shown.height *= fill;
        uv.y = 1 - fill;
    }
    if (shown.width <= 0 || shown.height <= 0) return;
    const Rect out = ToOutput(shown);
    const glm::vec2 corners[4] = {{out.x, out.y + out.height},
                                  {out.x + out.width, out.y + out.height},
                                  {out.x + out.width, out.y},
                                  {out.x, out.y}};
    glm::vec4 color = image.color;
    color.a *= alpha;
    DrawQuad(corners, color, texture, uv);
}

void SdlSceneRenderer::DrawText(const TextLabel& label, const Rect& rect, float alpha, float unitPixels) {
    if (label.text.empty() || !ttfStarted) return;
    std::string file = fontChooser ? fontChooser(label) : std::string();
    if (file.empty()) file = fontFile;
    if (file.empty()) {
        if (!warnedNoFont) LogWarning("labels are not drawn: the renderer has no font file");
        warnedNoFont = true;
        return;
    }
    const float pixelsPerUnit = unitPixels * outputScale.y;
    // Text is rendered at its final pixel size rather than scaled: font size 36 at 3 pixels per
    // unit gives 108, and an outline of 36 / 18 * 3 = 6 pixels.
    const int pixelSize = static_cast<int>(std::lround(label.fontSize * pixelsPerUnit));
    if (pixelSize < 1) return;
    const Rect out = ToOutput(rect);
    // The rim is one eighteenth of the type size: two canvas units on the usual 36-unit label.
    const int outlinePixels =
        label.outline ? std::max(1, static_cast<int>(std::lround(label.fontSize / 18 * pixelsPerUnit))) : 0;
    // The key carries what decides the rendered pixels; the fade is left out and applied to the
    // texture, so a fading label needs no new rendering. The values follow TextKey's field order.
    // A wrap width of 0 would make SDL_ttf break at newlines only, hence the minimum of 1.
    const TextKey key{file,
                      pixelSize,
                      outlinePixels,
                      label.text,
                      Pack(label.color),
                      Pack(label.outlineColor),
                      std::max(1, static_cast<int>(out.width)),
                      static_cast<int>(label.alignment)};
    const RenderedText* text = RenderText(key);
    if (!text) return;
    const int column = ColumnOf(key.alignment);
    const int row = RowOf(key.alignment);
    // Half the spare width times the column: 80 spare pixels put the text 0, 40 or 80 from the
    // left. Text larger than the rectangle runs past its edges.
    const float x = out.x + (out.width - static_cast<float>(text->width)) * 0.5f * static_cast<float>(column);
    const float y = out.y + (out.height - static_cast<float>(text->height)) * 0.5f * static_cast<float>(row);
    // Set on every draw, because labels with equal keys share one texture and may fade
    // differently.
    SDL_SetTextureAlphaMod(text->texture, Channel(alpha));
    const SDL_FRect target{x, y, static_cast<float>(text->width), static_cast<float>(text->height)};
    SDL_RenderCopyF(renderer, text->texture, nullptr, &target);
}

void SdlSceneRenderer::DrawQuad(const glm::vec2 (&corners)[4], const glm::vec4& color, SDL_Texture* texture,
                                const glm::vec4& uv) {
    const SDL_Color tint = ToSdl(color);
    const glm::vec2 texCoords[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {{corners[i].x, corners[i].y}, tint, {texCoords[i].x, texCoords[i].y}};
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, vertices, 4, INDICES, 6);
}

SDL_Texture* SdlSceneRenderer::TextureOfSprite(const Ref<Sprite>& sprite, glm::ivec2* size) {
    const Sprite* picture = sprite.Get();
    if (!picture || picture->ImageFile().empty()) return nullptr;
    auto found = pictures.find(picture);
    // A new sprite can sit at the address of a destroyed one; comparing the handle catches that,
    // and insert_or_assign then replaces the stale entry.
    if (found == pictures.end() || found->second.sprite.Get() != picture) {
        std::string error;
        DecodedPicture decoded{sprite, Texture::DecodeFile(picture->ImageFile(), &error)};
        if (!decoded.texture) LogWarning("sprite " + picture->ImageFile() + " is drawn as its colour: " + error);
        // Stored even when decoding failed: the null texture stops the file from being read, and
        // warned about, on each frame.
        found = pictures.insert_or_assign(picture, std::move(decoded)).first;
    }
    Texture* texture = found->second.texture.get();
    if (!texture) return nullptr;
    *size = {texture->Width(), texture->Height()};
    return Upload(*texture);
}

SDL_Texture* SdlSceneRenderer::Upload(Texture& texture) {
    auto found = textures.find(&texture);
    // A texture destroyed since may have left its address to a new one: the handle tells them apart.
    if (found != textures.end() && found->second.source.Get() == &texture) return found->second.texture;
    if (found != textures.end()) {
        SDL_DestroyTexture(found->second.texture);
        textures.erase(found);
    }
    SDL_Texture* uploaded = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              texture.Width(), texture.Height());
    if (!uploaded) {
        LogWarning("texture " + texture.Path() + " could not be uploaded: " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(uploaded, nullptr, texture.Pixels().data(), texture.Width() * 4);
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    textures[&texture] = {Ref<Texture>(&texture), uploaded};
    return uploaded;
}

_TTF_Font* SdlSceneRenderer::OpenFont(const std::string& file, int pixelSize, int outlinePixels) {
    if (unopenableFonts.contains(file)) return nullptr;
    const std::string key = file + "|" + std::to_string(pixelSize) + "|" + std::to_string(outlinePixels);
    if (auto found = fonts.find(key); found != fonts.end()) {
        found->second.lastFrame = frame;
        return found->second.font;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        LogWarning("font " + file + " does not open; its labels are not drawn: " + TTF_GetError());
        unopenableFonts.insert(file);
        return nullptr;
    }
    // The outline width is a state of the font object, so it is part of the key: the glyphs and
    // their rim need separate fonts of the same file and size.
    TTF_SetFontOutline(font, outlinePixels);
    fonts[key] = {font, frame};
    return font;
}

// The returned pointer leads into the map and stays valid until EndFrame erases the entry; adding
// other texts does not move it.
const SdlSceneRenderer::RenderedText* SdlSceneRenderer::RenderText(const TextKey& key) {
    if (auto found = texts.find(key); found != texts.end()) {
        found->second.lastFrame = frame;
        return &found->second;
    }
    TTF_Font* font = OpenFont(key.font, key.pixelSize, 0);
    TTF_Font* rim = key.outlinePixels > 0 ? OpenFont(key.font, key.pixelSize, key.outlinePixels) : nullptr;
    if (!font) return nullptr;
    static constexpr int WRAP_ALIGN[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    const int align = WRAP_ALIGN[ColumnOf(key.alignment)];
    // Fonts are shared by labels of different alignments, so it is set before each rendering.
    TTF_SetFontWrappedAlign(font, align);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), Unpack(key.color),
                                                          static_cast<Uint32>(key.wrapWidth));
    if (surface && rim) {
        TTF_SetFontWrappedAlign(rim, align);
        SDL_Surface* outline = TTF_RenderUTF8_Blended_Wrapped(rim, key.text.c_str(), Unpack(key.outlineColor),
                                                              static_cast<Uint32>(key.wrapWidth));
        if (outline) {
            // The outlined text is larger by the rim on each side, so the fill is shifted by the
            // rim's width to sit in its middle. The merged surface then takes the fill's place,
            // and the size stored below includes the rim.
            SDL_Rect inner{key.outlinePixels, key.outlinePixels, surface->w, surface->h};
            SDL_BlitSurface(surface, nullptr, outline, &inner);
            SDL_FreeSurface(surface);
            surface = outline;
        }
    }
    if (!surface) return nullptr;
    RenderedText rendered{SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h, frame};
    SDL_FreeSurface(surface);
    if (!rendered.texture) return nullptr;
    SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
    return &(texts[key] = rendered);
}

glm::vec2 SdlSceneRenderer::ToOutput(const glm::vec2& screen) const {
    return {screen.x * outputScale.x, (screenSize.y - screen.y) * outputScale.y};
}

// A screen rectangle starts at its bottom left, so its top edge is y + height: y 20 and height 50
// on a 720-high screen at scale 1 give an output y of 650.
Rect SdlSceneRenderer::ToOutput(const Rect& screen) const {
    const glm::vec2 topLeft = ToOutput(glm::vec2(screen.x, screen.y + screen.height));
    return {topLeft.x, topLeft.y, screen.width * outputScale.x, screen.height * outputScale.y};
}

}  // namespace engine
