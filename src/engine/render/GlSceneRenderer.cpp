/*
 * Draws one frame of the world through OpenGL: the main camera's view first, then the canvases
 * over it. Draw walks the scenes with Collect, which sorts active components into lists by kind,
 * picks the camera and hands over to DrawWorld. There solid meshes go first with depth writing,
 * then the see-through items, ordered and batched as quads. DrawWorld stores the camera's axes
 * that the quad builders use, so it must set them before any of those run. Sprites, images and
 * particles share one picture cache, filled on first use by Rasterize.
 */
#include "engine/render/GlSceneRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics2d/ShapeColliders2D.h"
#include "engine/render/Backdrop.h"
#include "engine/render/Letterbox.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

// World to clip space exactly as Camera::WorldToScreenPoint maps world to screen, so what is drawn
// under a finger is what the camera's rays find there.
glm::mat4 ViewProjection(const Camera& camera, float aspect) {
    // The axes are normalised because a scale on the camera's node would otherwise stretch the
    // view.
    const Node& node = *camera.GetNode();
    const glm::vec3 r = glm::normalize(node.Right());
    const glm::vec3 u = glm::normalize(node.Up());
    const glm::vec3 f = glm::normalize(node.Forward());
    const glm::vec3 p = node.Position();
    glm::mat4 view(1);
    // glm stores columns, so each line here holds one world coordinate of all three axes. The
    // third row is forward, not its negative: depth in view space is positive ahead of the camera,
    // and both projections below are built for that.
    view[0] = {r.x, u.x, f.x, 0};
    view[1] = {r.y, u.y, f.y, 0};
    view[2] = {r.z, u.z, f.z, 0};
    view[3] = {-glm::dot(r, p), -glm::dot(u, p), -glm::dot(f, p), 1};
    const float n = camera.nearPlane;
    // Keeps far - n from being zero, which the projections divide by, when the two planes
    // coincide.
    const float far = std::max(camera.farPlane, n + 1e-3f);
    glm::mat4 projection(0);
    // Depth maps to -1 at the near plane and 1 at the far one. With planes at 0 and 100 the scale
    // is 0.02 and the shift -1, so depth 100 gives 2 - 1 = 1.
    if (camera.projection == CameraProjection::ORTHOGRAPHIC) {
        const float halfHeight = camera.orthographicSize;
        projection[0][0] = 1 / (halfHeight * aspect);
        projection[1][1] = 1 / halfHeight;
        projection[2][2] = 2 / (far - n);
        projection[3][2] = -(far + n) / (far - n);
        projection[3][3] = 1;
    } else {
        const float t = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
        projection[0][0] = 1 / (t * aspect);
        projection[1][1] = 1 / t;
        projection[2][2] = (far + n) / (far - n);
        // Puts the depth into w, and the division by w makes distant things small. With planes at
        // 1 and 3 the depth terms are 2 and -3: depth 1 gives (2 - 3) / 1 = -1 and depth 3 gives
        // (6 - 3) / 3 = 1.
        projection[2][3] = 1;
        projection[3][2] = -2 * far * n / (far - n);
    }
    return projection * view;
}

// A well-mixed number in [0, 1) for particle k's draw number `salt`.
float Hash01(std::uint64_t k, std::uint64_t salt) {
    // The result depends on k and salt alone, so a particle gets the same numbers in every frame
    // without storing them.
    std::uint64_t z = k * 0x9E3779B97F4A7C15ull + salt * 0xBF58476D1CE4E5B9ull + 0x94D049BB133111EBull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits are as many as a float holds exactly; the largest, 2^24 - 1, divided by 2^24
    // stays below 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// The square of the colour emoji font's cell, cropped to what is drawn, so a picture's height is the
// height of the figure and not of its cell.
bool CropToContent(const SDL_Surface& surface, SDL_Rect& content) {
    // Expects four bytes a pixel with alpha as the fourth. The bounds start inside out, so the
    // first pixel that counts sets all four of them.
    const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
    int left = surface.w, right = -1, top = surface.h, bottom = -1;
    for (int y = 0; y < surface.h; ++y)
        for (int x = 0; x < surface.w; ++x)
            if (pixels[y * surface.pitch + x * 4 + 3] > 8) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // With no pixel above the threshold right is still -1 and left the full width. Otherwise both
    // edges count: columns 3 to 10 give a width of 8.
    if (right < left) return false;
    content = {left, top, right - left + 1, bottom - top + 1};
    return true;
}

// A quad of a node's own: its centre (the node's point at offset) and the node's right and up axes in
// the world, scale included.
struct NodeFrame {
    glm::vec3 centre, right, up;
};
NodeFrame FrameOf(const Node& node, const glm::vec2& offset) {
    const glm::mat4& toWorld = node.WorldMatrix();
    // The matrix's first two columns are the node's right and up axes; their lengths are its
    // scale.
    return {glm::vec3(toWorld * glm::vec4(offset, 0, 1)), glm::vec3(toWorld[0]), glm::vec3(toWorld[1])};
}

// The size and offset of the node's box collider, which levels are laid out with; false without one.
bool ColliderBox(const Node& node, glm::vec2& size, glm::vec2& offset) {
    const BoxCollider2D* box = node.GetComponent<BoxCollider2D>();
    if (!box) return false;
    size = box->size;
    offset = box->offset;
    return true;
}

}  // namespace

GlSceneRenderer::GlSceneRenderer() {
    if (!Ok()) LogError("the renderer's shaders do not build: " + Error());
    // Pictures that arrive mid-frame need their mipmaps before the batch that draws them is sent.
    batch.SetFlushHook([this] { pictures.EndUpdates(); });
}

// Sorts the active components of a node and its descendants into the frame's lists, parents before
// children. An inactive node ends its branch. The sequence number records this walk's order, which
// later settles ties between items.
void GlSceneRenderer::Collect(const Node& node) {
    if (!node.ActiveSelf()) return;
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        const Component* c = node.ComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        const float depth = 0;  // measured once the frame's camera is known
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) {
            items.push_back({sprite->sortingOrder, depth, sequence++, ItemKind::SPRITE, sprite});
        } else if (const auto* shape = dynamic_cast<const ShapeRenderer*>(c)) {
            items.push_back({shape->sortingOrder, depth, sequence++, ItemKind::SHAPE, shape});
        } else if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
            // The material in slot 0 alone decides whether a mesh is drawn with the solid ones or
            // sorted among the see-through items.
            if (MeshDrawer::IsTransparent(mesh->GetSharedMaterial(0)))
                items.push_back({0, depth, sequence++, ItemKind::MESH, mesh});
            else
                opaqueMeshes.push_back(mesh);
        } else if (const auto* line = dynamic_cast<const LineRenderer*>(c)) {
            items.push_back({0, depth, sequence++, ItemKind::LINE, line});
        } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(c)) {
            items.push_back({0, depth, sequence++, ItemKind::TRAIL, trail});
        } else if (const auto* effect = dynamic_cast<const ParticleEffect*>(c)) {
            if (effect->rate > 0) items.push_back({0, depth, sequence++, ItemKind::PARTICLES, effect});
        } else if (const auto* camera = dynamic_cast<const Camera*>(c)) {
            cameras.push_back(camera);
        } else if (const auto* backdrop = dynamic_cast<const Backdrop*>(c)) {
            backdrops.push_back(backdrop);
        } else if (const auto* canvas = dynamic_cast<const Canvas*>(c)) {
            const Node* parent = node.Parent();
            if (!parent || !parent->GetComponentInParent<Canvas>()) canvases.push_back(canvas);
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i));
}

void GlSceneRenderer::Draw(const World& world, glm::ivec2 outputSize) {
    ++frame;
    fonts.Sweep();
    // Glyph pages are thrown away as a whole once there are too many. It happens before anything
    // is drawn, so no quad of this frame refers to a page that goes.
    if (glyphAtlas.PageCount() > MAX_GLYPH_PAGES) {
        text.Forget();
        glyphAtlas.Clear();
    }
    batch.ResetDrawCalls();
    meshes.ResetDrawCalls();
    // Entries whose sprite is gone would otherwise pile up, since the cache is keyed by address.
    std::erase_if(pictureCache, [](const auto& entry) { return !entry.second.sprite.Get(); });
    meshes.Sweep();

    screenSize = Screen::SizeOf(&world);
    viewport = LetterboxViewport(screenSize, glm::vec2(outputSize));
    // Output pixels for one unit of the logical screen: a screen 1080 high shown in a viewport
    // 2160 high gives 2. DrawText uses it to make glyphs at their real size.
    outputScale = viewport.height / screenSize.y;

    // The whole output is cleared to black first, which colours the bars around the letterboxed
    // picture; drawing is then confined to the viewport.
    glViewport(0, 0, outputSize.x, outputSize.y);
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the depth mask, so the depth buffer would keep old values if writing were
    // still off.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y), static_cast<GLsizei>(viewport.width),
               static_cast<GLsizei>(viewport.height));
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends by the source's alpha, while alpha itself adds up as coverage: half-covered
    // over half-covered gives 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // The camera of the frame is the last active main camera, as Camera::Main finds it; gathering sees
    // every camera first, so the depths are measured again once the camera is known.
    cameras.clear();
    backdrops.clear();
    canvases.clear();
    items.clear();
    opaqueMeshes.clear();
    sequence = 0;
    for (size_t s = 0; s < world.SceneCount(); ++s) {
        const Scene* scene = world.SceneAt(s);
        for (size_t r = 0; r < scene->RootCount(); ++r) Collect(*scene->Root(r));
    }
    const Camera* camera = nullptr;
    for (auto it = cameras.rbegin(); it != cameras.rend() && !camera; ++it)
        if ((*it)->isMain) camera = *it;

    // Without a main camera the world is skipped, and the canvases are drawn over black.
    if (camera) {
        const glm::vec4 clear = camera->backgroundColor;
        // glClear ignores the viewport but obeys the scissor box. Without the box the camera's
        // colour would also fill the bars.
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y), static_cast<GLsizei>(viewport.width),
                  static_cast<GLsizei>(viewport.height));
        glClearColor(clear.r, clear.g, clear.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        DrawWorld(world, *camera);
    }

    // Canvases by sorting order, scene order among equals: an insertion sort keeps equals in order
    // without the scratch memory a stable sort takes.
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && canvases[j - 1]->sortingOrder > canvases[j]->sortingOrder; --j)
            std::swap(canvases[j - 1], canvases[j]);
    // Canvases cover each other purely by drawing order. The projection maps screen units
    // directly, with y growing upwards from the bottom edge.
    glDisable(GL_DEPTH_TEST);
    batch.Begin(glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y, -1.0f, 1.0f));
    for (const Canvas* canvas : canvases) DrawCanvasTree(*canvas->GetNode(), true);
    batch.Flush();

    stats.drawCalls = batch.DrawCalls() + meshes.DrawCalls();
    // Counts what was gathered, including items that DrawWorld then skips.
    stats.items = static_cast<int>(items.size() + opaqueMeshes.size());
    stats.glyphPages = glyphAtlas.PageCount();
}

// Draws the backdrop, the solid meshes and the sorted see-through items as one camera sees them.
// Draw must have filled the lists and the screen size first.
void GlSceneRenderer::DrawWorld(const World& world, const Camera& camera) {
    const Node& node = *camera.GetNode();
    eye = node.Position();
    forward = glm::normalize(node.Forward());
    viewRight = glm::normalize(node.Right());
    viewUp = glm::normalize(node.Up());
    // Collect stored zero for every depth, so this has to run before the sort below.
    for (Item& item : items) {
        const auto* component = static_cast<const Component*>(item.what);
        item.depth = DepthOf(component->GetNode()->Position());
    }
    const glm::mat4 viewProjection = ViewProjection(camera, screenSize.x / screenSize.y);

    if (!backdrops.empty()) {
        // With an identity matrix the backdrop's corners are clip coordinates, so it fills the
        // view wherever the camera stands. It comes before depth testing is turned on and so
        // leaves no depth behind.
        batch.Begin(glm::mat4(1));
        DrawBackdrop(*backdrops.back());
        batch.Flush();
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    if (!opaqueMeshes.empty()) {
        meshes.Begin(viewProjection);
        for (const MeshRenderer* renderer : opaqueMeshes)
            if (const MeshFilter* filter = renderer->GetNode()->GetComponent<MeshFilter>())
                meshes.Draw(filter->Drawn(), renderer->GetNode()->WorldMatrix(), renderer->GetSharedMaterial(0));
    }

    // See-through things test against the solid ones but do not hide each other.
    glDepthMask(GL_FALSE);
    // Lower sorting order first, then far before near, so that blending lays nearer things over
    // farther ones. An item of order 1 covers all of order 0 whatever their depths. The sequence
    // is different for each item, so equal depths do not swap places between frames.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    const double now = world.GetTime().time;
    batch.Begin(viewProjection);
    for (const Item& item : items) {
        // Depth is measured at the node's position, not at the edges of what it draws. An
        // orthographic camera skips nothing here.
        if (DepthOf(static_cast<const Component*>(item.what)->GetNode()->Position()) <= 0 &&
            camera.projection == CameraProjection::PERSPECTIVE)
            continue;  // behind the eye
        switch (item.kind) {
            case ItemKind::SPRITE: DrawSprite(*static_cast<const SpriteRenderer*>(item.what)); break;
            case ItemKind::SHAPE: DrawShape(*static_cast<const ShapeRenderer*>(item.what)); break;
            case ItemKind::LINE: DrawLine(*static_cast<const LineRenderer*>(item.what)); break;
            case ItemKind::TRAIL: DrawTrail(*static_cast<const TrailRenderer*>(item.what), now); break;
            case ItemKind::PARTICLES: DrawParticles(*static_cast<const ParticleEffect*>(item.what)); break;
            case ItemKind::MESH: {
                // Quads still waiting in the batch come before this mesh in the order, so they
                // have to be sent first. Afterwards the batch begins again for the items that
                // follow.
                batch.Flush();
                const auto* renderer = static_cast<const MeshRenderer*>(item.what);
                if (const MeshFilter* filter = renderer->GetNode()->GetComponent<MeshFilter>()) {
                    meshes.Begin(viewProjection);
                    meshes.Draw(filter->Drawn(), renderer->GetNode()->WorldMatrix(), renderer->GetSharedMaterial(0));
                }
                batch.Begin(viewProjection);
                break;
            }
        }
    }
    batch.Flush();
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

// Fills the view with one quad and passes the bottom colour in the outline's place. The half size
// takes the view's height as 1, which is why patternCells counts over the height: on a 16:9 screen
// it is about {0.89, 0.5}.
void GlSceneRenderer::DrawBackdrop(const Backdrop& backdrop) {
    const glm::vec3 corners[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    ShapeLook look;
    look.color = backdrop.topColor;
    look.outlineColor = backdrop.bottomColor;
    look.pattern = static_cast<float>(backdrop.pattern);
    look.patternScale = backdrop.patternCells;
    batch.AddShape(corners, QuadKind::BACKDROP, {0.5f * screenSize.x / screenSize.y, 0.5f}, look);
}

// Builds a quad parallel to the screen, turned counterclockwise by angle around its centre.
// Corners run from bottom left to bottom right, top right and top left, the same order the other
// quad builders here use.
void GlSceneRenderer::FacingCorners(const glm::vec3& centre, const glm::vec2& half, float angle,
                                    glm::vec3 (&corners)[4]) const {
    const glm::vec2 turned{std::cos(angle), std::sin(angle)};
    const glm::vec3 across = (viewRight * turned.x + viewUp * turned.y) * half.x;
    const glm::vec3 along = (viewRight * -turned.y + viewUp * turned.x) * half.y;
    corners[0] = centre - across - along;
    corners[1] = centre + across - along;
    corners[2] = centre + across + along;
    corners[3] = centre - across + along;
}

// Draws a sprite as a quad that faces the camera yet follows the node's turn and scale. The size
// comes from the picture, else from the node's box collider, else it is one unit square.
void GlSceneRenderer::DrawSprite(const SpriteRenderer& sprite) {
    const Node& node = *sprite.GetNode();
    const Picture* picture = PictureOf(sprite.sprite);
    glm::vec2 size{1};
    glm::vec2 offset{0};
    if (picture) size = picture->worldSize;
    else ColliderBox(node, size, offset);
    const auto [centre, right, up] = FrameOf(node, offset);
    // The node's axes as the camera sees them. The picture turns by the up axis's angle in the screen
    // plane (the right axis's when up points along the view); a right axis pointing back mirrors it.
    const glm::vec2 seenRight{glm::dot(right, viewRight), glm::dot(right, viewUp)};
    const glm::vec2 seenUp{glm::dot(up, viewRight), glm::dot(up, viewUp)};
    constexpr float EDGE_ON = 1e-3f;
    // An up axis seen pointing up gives atan2(0, 1) = 0; one seen pointing left gives atan2(1, 0),
    // a quarter turn counterclockwise. When up is nearly along the view its direction on the
    // screen means nothing, so the right axis is used.
    const float angle = glm::length(seenUp) > EDGE_ON ? std::atan2(-seenUp.x, seenUp.y)
                                                      : std::atan2(seenRight.y, seenRight.x);
    const glm::vec2 turnedRight{std::cos(angle), std::sin(angle)};
    // A node turned half round its up axis keeps angle 0 while its right axis is seen as {-1, 0};
    // the product is -1 and the picture is mirrored.
    bool mirrored = glm::dot(seenRight, turnedRight) < -EDGE_ON;
    // A side view looks the way its node walks: forward across the screen.
    const float seenForward = glm::dot(glm::normalize(glm::vec3(node.WorldMatrix()[2])), viewRight);
    // This replaces the result from the axes, but only when forward lies within 60 degrees of the
    // screen's horizontal. A node walking towards or away from the camera keeps the mirroring
    // found above.
    if (picture && picture->sprite->FacesLeft() && std::abs(seenForward) > 0.5f) mirrored = seenForward > 0;
    glm::vec3 corners[4];
    FacingCorners(centre, {glm::length(right) * size.x * 0.5f, glm::length(up) * size.y * 0.5f}, angle, corners);
    // Two mirrorings cancel: a flipped sprite on a mirrored node shows as painted.
    const bool flipX = sprite.flipX != mirrored;
    if (!picture || !picture->entry.texture) {
        batch.AddFlat(corners, sprite.color);
        return;
    }
    const glm::vec4& uv = picture->entry.uv;
    // Flipping swaps the texture's ends and leaves the corners where they are.
    const glm::vec4 shown{flipX ? uv.z : uv.x, sprite.flipY ? uv.w : uv.y, flipX ? uv.x : uv.z, sprite.flipY ? uv.y : uv.w};
    batch.AddPicture(corners, picture->entry.texture, shown, sprite.color);
}

// Draws a shape in the plane of its node. If either size is not positive, size and offset both
// come from the box collider; without a collider nothing is drawn.
void GlSceneRenderer::DrawShape(const ShapeRenderer& shape) {
    const Node& node = *shape.GetNode();
    glm::vec2 size = shape.size;
    glm::vec2 offset = shape.offset;
    if ((size.x <= 0 || size.y <= 0) && !ColliderBox(node, size, offset)) return;
    const auto [centre, right, up] = FrameOf(node, offset);
    const glm::vec2 half{glm::length(right) * size.x * 0.5f, glm::length(up) * size.y * 0.5f};
    // An axis scaled to zero has no direction, so it must not reach the normalize calls below.
    if (half.x <= 0 || half.y <= 0) return;
    // The node's own axes, not the camera's: a wall turned in the level plane stays turned.
    const glm::vec3 across = glm::normalize(right) * half.x;
    const glm::vec3 along = glm::normalize(up) * half.y;
    const glm::vec3 corners[4] = {centre - across - along, centre + across - along, centre + across + along,
                                  centre - across + along};
    // Indexed by the shape's enum value, so the entries must keep that enum's order.
    static constexpr QuadKind KINDS[] = {QuadKind::BOX, QuadKind::ELLIPSE, QuadKind::CAPSULE, QuadKind::RING,
                                         QuadKind::SPIKES};
    ShapeLook look;
    look.color = shape.color;
    look.outlineColor = shape.outlineColor;
    look.outlineWidth = shape.outlineWidth;
    look.cornerRadius = shape.cornerRadius;
    look.shading = shape.shading;
    batch.AddShape(corners, KINDS[static_cast<int>(shape.shape)], half, look);
}

// Each pair of neighbouring points becomes a quad of its own; fewer than two points draw nothing.
void GlSceneRenderer::DrawLine(const LineRenderer& line) {
    for (size_t i = 0; i + 1 < line.positions.size(); ++i) {
        const glm::vec3 a = line.positions[i];
        const glm::vec3 b = line.positions[i + 1];
        const glm::vec3 along = b - a;
        // Perpendicular to both the segment and the view, so the width shows in full to the
        // camera. A segment along the view or without length gives no such direction and is
        // skipped.
        const glm::vec3 across = glm::cross(along, forward);
        const float length = glm::length(across);
        if (length < 1e-6f) continue;
        const glm::vec3 side = across / length * (line.width * 0.5f);
        const glm::vec3 corners[4] = {a - side, b - side, b + side, a + side};
        batch.AddFlat(corners, line.color);
    }
}

// Draws a ribbon that thins and fades towards its oldest point, one quad for each stored point.
void GlSceneRenderer::DrawTrail(const TrailRenderer& trail, double now) {
    const auto& points = trail.Points();
    if (points.empty() || trail.time <= 0) return;
    // Oldest to newest, then the node itself: the trail's thick end.
    auto pointAt = [&](size_t i, glm::vec3& position, float& fresh) {
        if (i < points.size()) {
            position = points[i].position;
            // Falls from 1 to 0 over the trail's time: with a time of 2 seconds, a point left 0.5
            // seconds ago gives 0.75. It scales the width at that end.
            fresh = 1 - std::clamp(static_cast<float>((now - points[i].stamp) / trail.time), 0.0f, 1.0f);
        } else {
            position = trail.GetNode()->Position();
            fresh = 1;
        }
    };
    // Runs over all points because the last step joins the newest one to the node's current
    // position.
    for (size_t i = 0; i < points.size(); ++i) {
        glm::vec3 a, b;
        float freshA = 0, freshB = 0;
        pointAt(i, a, freshA);
        pointAt(i + 1, b, freshB);
        const glm::vec3 across = glm::cross(b - a, forward);
        const float length = glm::length(across);
        if (length < 1e-6f) continue;
        const glm::vec3 side = across / length * (trail.width * 0.5f);
        const glm::vec3 corners[4] = {a - side * freshA, b - side * freshB, b + side * freshB, a + side * freshA};
        glm::vec4 color = trail.color;
        // One colour serves the whole quad, so the fade takes the mean of its two ends.
        color.a *= 0.5f * (freshA + freshB);
        batch.AddFlat(corners, color);
    }
}

// Works out every live particle from the elapsed time alone; nothing is stored between frames.
// Particle k is born at start + k / rate, and its direction, speed and tilt come from Hash01 with
// k, so it keeps its path from frame to frame.
void GlSceneRenderer::DrawParticles(const ParticleEffect& effect) {
    if (!effect.IsRunningAlone() || effect.rate <= 0 || effect.lifetime <= 0) return;
    const float now = effect.Elapsed();
    const float start = effect.startDelay;
    // A one-shot effect stops giving birth at the end of its duration, but particles born before
    // that live on.
    const float emitEnd = effect.loop ? now : std::min(now, start + effect.duration);
    if (emitEnd < start) return;
    // Numbers of the youngest and oldest particles that can be alive. With rate 10, no delay,
    // lifetime 1 and 2.05 seconds elapsed, last is 20 and first is 11, so ten are drawn.
    const long last = static_cast<long>(std::floor((emitEnd - start) * effect.rate));
    long first = std::max(0L, static_cast<long>(std::ceil((now - effect.lifetime - start) * effect.rate)));
    // Past the limit the oldest are dropped and the newest kept.
    first = std::max(first, last - MAX_PARTICLES + 1);
    const Node& node = *effect.GetNode();
    const glm::vec3 origin = node.Position();
    const glm::vec3 up = glm::normalize(glm::vec3(node.WorldMatrix()[1]));
    const glm::vec3 side = glm::cross(forward, up);
    const Picture* picture = PictureOf(effect.sprite);
    for (long k = first; k <= last; ++k) {
        const float age = now - (start + static_cast<float>(k) / effect.rate);
        // Rounding in the bounds above can let in a particle just outside its life.
        if (age < 0 || age >= effect.lifetime) continue;
        const auto id = static_cast<std::uint64_t>(k);
        // Spread reaches to both sides of up: 30 gives turns from -30 to 30 degrees, within the
        // plane of up and side.
        const float turn = glm::radians(effect.spread) * (2 * Hash01(id, 1) - 1);
        const float speed = effect.speed * (0.6f + 0.4f * Hash01(id, 2));
        const glm::vec3 direction = up * std::cos(turn) + side * std::sin(turn);
        // Straight flight plus the fall under constant gravity, which pulls along the world's y
        // axis however the node is turned.
        const glm::vec3 position =
            origin + direction * (speed * age) + glm::vec3(0, -0.5f * effect.gravity * age * age, 0);
        const float t = age / effect.lifetime;
        const float size = glm::mix(effect.size, effect.endSize, t);
        if (size <= 0) continue;
        const glm::vec4 color = glm::mix(effect.color, effect.endColor, t);
        glm::vec3 corners[4];
        // Pictures tilt by up to a tenth of a turn, 36 degrees; the glow is left untilted.
        FacingCorners(position, glm::vec2(size * 0.5f), 6.2831853f * Hash01(id, 3) * (picture ? 0.1f : 0.0f), corners);
        if (picture && picture->entry.texture) {
            batch.AddPicture(corners, picture->entry.texture, picture->entry.uv, color);
        } else {
            ShapeLook look;
            look.color = color;
            batch.AddShape(corners, QuadKind::GLOW, glm::vec2(size * 0.5f), look);
        }
    }
}

// Draws a node's image, then its label over it, then its children in order, so later siblings
// cover earlier ones. An inactive node ends the branch.
void GlSceneRenderer::DrawCanvasTree(const Node& node, bool isRoot) {
    if (!node.ActiveInHierarchy()) return;
    if (!isRoot && node.GetComponent<Canvas>()) return;  // a canvas of its own, drawn in its own order
    if (const UIRect* rect = node.GetComponent<UIRect>()) {
        // At zero alpha this node's own content is skipped, but the walk still goes on to its
        // children.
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

// Draws a picture, or a plain colour without one, cut to the fill amount. Rectangle and texture
// coordinates shrink together, so the picture is cut off and not squeezed.
void GlSceneRenderer::DrawImage(const Image& image, const Rect& rect, float alpha) {
    const Picture* picture = PictureOf(image.sprite);
    Rect shown = rect;
    glm::vec4 uv = picture && picture->entry.texture ? picture->entry.uv : glm::vec4(0, 0, 1, 1);
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fillMethod == FillMethod::HORIZONTAL) {
        shown.width *= fill;
        uv.z = uv.x + (uv.z - uv.x) * fill;
    } else if (image.fillMethod == FillMethod::VERTICAL) {
        shown.height *= fill;
        // The bottom edge stays and the top comes down, so only the top coordinate moves: from 0.2
        // to 0.6 with a fill of 0.25 it becomes 0.6 - 0.1 = 0.5.
        uv.y = uv.w - (uv.w - uv.y) * fill;
    }
    if (shown.width <= 0 || shown.height <= 0) return;
    const glm::vec3 corners[4] = {{shown.x, shown.y, 0},
                                  {shown.x + shown.width, shown.y, 0},
                                  {shown.x + shown.width, shown.y + shown.height, 0},
                                  {shown.x, shown.y + shown.height, 0}};
    glm::vec4 color = image.color;
    color.a *= alpha;
    const unsigned texture = picture ? picture->entry.texture : 0;
    // A radial fill keeps the whole rectangle and passes the amount on with it. This also holds
    // without a texture, which goes in as 0.
    if (image.fillMethod == FillMethod::RADIAL) batch.AddRadialPicture(corners, texture, uv, color, fill);
    else if (texture) batch.AddPicture(corners, texture, uv, color);
    else batch.AddFlat(corners, color);
}

// Picks the label's font and turns canvas units into output pixels. The chooser goes first and the
// renderer's own font file stands in when it gives nothing; with neither, the label is not drawn.
void GlSceneRenderer::DrawText(const TextLabel& label, const Rect& rect, float alpha, float unitPixels) {
    if (label.text.empty()) return;
    const std::string* file = fontChooser ? fontChooser(label) : nullptr;
    if (!file || file->empty()) file = &fontFile;
    if (file->empty()) return;
    // With 1.5 screen units to a canvas unit and an output scale of 2 this is 3, so a 36-unit
    // label is rendered at 108 pixels with a rim of 6.
    const float pixelsPerUnit = unitPixels * outputScale;
    TextPainter::Style style;
    style.font = file;
    style.fallback = &fontFile;
    style.pixelSize = static_cast<int>(std::lround(label.fontSize * pixelsPerUnit));
    // The rim is one eighteenth of the type size: two canvas units on the usual 36-unit label.
    style.outlinePixels =
        label.outline ? std::max(1, static_cast<int>(std::lround(label.fontSize / 18 * pixelsPerUnit))) : 0;
    style.color = label.color;
    style.outlineColor = label.outlineColor;
    style.alignment = label.alignment;
    text.Draw(batch, label.text, rect, outputScale, style, alpha);
}

// Finds a sprite's picture, making it on first use; nullptr means the sprite names neither an
// image nor an emoji. A failed picture is cached too, with an empty entry, so a missing file is
// not decoded and logged again every frame.
const GlSceneRenderer::Picture* GlSceneRenderer::PictureOf(const Ref<Sprite>& sprite) {
    const Sprite* source = sprite.Get();
    if (!source || (source->ImageFile().empty() && source->Emoji().empty())) return nullptr;
    auto found = pictureCache.find(source);
    // A sprite destroyed since may have left its address to a new one: the handle tells them apart.
    if (found != pictureCache.end() && found->second.sprite.Get() == source) return &found->second;
    Picture picture;
    picture.sprite = sprite;
    picture.entry = Rasterize(*source);
    const glm::vec2 pixels = picture.entry.size;
    if (picture.entry.texture) {
        // A given world height fixes the width by the picture's proportions: 100 x 200 pixels at
        // height 2 become 1 x 2 units.
        if (source->WorldHeight() > 0)
            picture.worldSize = {source->WorldHeight() * pixels.x / pixels.y, source->WorldHeight()};
        else
            picture.worldSize = pixels / PIXELS_PER_UNIT;
    }
    // Also replaces an entry left at the same address by a sprite since destroyed.
    return &(pictureCache.insert_or_assign(source, picture).first->second);
}

// Puts a sprite's image file, or else its emoji, into the picture atlas. An entry without a
// texture reports failure, and drawing then falls back to plain colour or a glow.
TextureAtlas::Entry GlSceneRenderer::Rasterize(const Sprite& sprite) {
    if (!sprite.ImageFile().empty()) {
        std::string error;
        std::unique_ptr<Texture> decoded = Texture::DecodeFile(sprite.ImageFile(), &error);
        if (!decoded) {
            LogWarning("sprite " + sprite.ImageFile() + " is drawn as its colour: " + error);
            return {};
        }
        TextureAtlas::Entry entry =
            pictures.Add(decoded->Pixels().data(), decoded->Width(), decoded->Height(), decoded->Width() * 4);
        if (!entry.texture) LogWarning("sprite " + sprite.ImageFile() + " is larger than an atlas page");
        return entry;
    }
    TTF_Font* font = fonts.Open(sprite.EmojiFont(), EMOJI_PIXELS, 0);
    if (!font) return {};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, sprite.Emoji().c_str(), SDL_Color{255, 255, 255, 255});
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which
    // CropToContent relies on.
    SDL_Surface* rgba = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    TextureAtlas::Entry entry;
    SDL_Rect content{};
    if (rgba && CropToContent(*rgba, content)) {
        // Points at the crop's first pixel. Rows are still a full surface row apart, so the
        // surface's pitch goes along and not the crop's width.
        const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels) + content.y * rgba->pitch + content.x * 4;
        entry = pictures.Add(pixels, content.w, content.h, rgba->pitch);
    } else {
        LogWarning("emoji sprite " + sprite.Path() + " did not draw: " + TTF_GetError());
    }
    // Conversion makes a second surface, so both are freed, whether or not the picture went into
    // the atlas.
    if (rgba) SDL_FreeSurface(rgba);
    if (drawn) SDL_FreeSurface(drawn);
    return entry;
}

}  // namespace engine
