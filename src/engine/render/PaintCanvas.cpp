/*
 * Keeps a CPU picture that brushes paint on and a material shows. OnCreate makes the picture,
 * fills it through ResetCanvas and hands it to the first material of the renderer. The three Paint
 * methods differ in how they find a texture coordinate, then share Stamp, which blends the disc
 * into the pixels; PaintUV alone also marks the counting grid. Until OnCreate has run there is no
 * picture, and Stamp returns false.
 */
#include "engine/render/PaintCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Largest side DataFault accepts; at four bytes a pixel, a full 2048 x 2048 picture takes
// 16,777,216 bytes.
constexpr int MAX_SIDE = 2048;

// Adding 0.5 before the cast rounds instead of cutting off: 0.45 gives 114.75 + 0.5, stored as
// 115. The clamp keeps the cast within 0 to 255.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The point of triangle abc nearest p, as barycentric weights of a, b and c.
glm::vec3 NearestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // Rules out the corners and edges in turn, and takes the inside of the triangle only when p
    // projects onto none of them. The dot products d1 to d6 say how far p lies along ab and ac,
    // measured from a, b and c.
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return {1, 0, 0};
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return {0, 1, 0};
    // vc, and vb and va below, are the unscaled weights of c, b and a for p projected onto the
    // plane. A weight at or below zero puts p on the outer side of the opposite edge, here ab.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        // Share of the way from a to b: with ab 2 long and p level with 0.5 along it, d1 = 1 and
        // d3 = -3, so v = 0.25.
        const float v = d1 / (d1 - d3);
        return {1 - v, v, 0};
    }
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return {0, 0, 1};
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        const float w = d2 / (d2 - d6);
        return {1 - w, 0, w};
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        const float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        return {0, 1 - w, w};
    }
    // The projection lies inside, so dividing by the sum makes the three weights add up to 1.
    const float denom = 1 / (va + vb + vc);
    const float v = vb * denom, w = vc * denom;
    return {1 - v - w, v, w};
}

}  // namespace

void PaintBrush::Describe(TypeBuilder& t) {
    t.Field<&PaintBrush::radius>("radius").Field<&PaintBrush::color>("color").Field<&PaintBrush::hardness>("hardness");
}

// Constructor and destructor stand here because picture is a unique_ptr to Texture, which the
// header only declares.
PaintCanvas::PaintCanvas() = default;
PaintCanvas::~PaintCanvas() = default;

void PaintCanvas::OnCreate() {
    // The picture must exist before ResetCanvas, which otherwise returns before filling in the
    // base colour.
    picture = Texture::FromPixels(width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4));
    ResetCanvas();
    MeshRenderer* shown = renderer ? renderer.Get() : GetComponent<MeshRenderer>();
    // GetMaterial gives the renderer its own copy, so other users of a shared material do not show
    // this canvas. With no renderer or no material the picture can still be painted, but it is not
    // put on a material here.
    if (Material* material = shown && shown->MaterialCount() > 0 ? shown->GetMaterial(0) : nullptr)
        material->SetTexture(textureName, picture.get());
}

void PaintCanvas::ResetCanvas() {
    // The grid and its count are cleared together, as totalNumber must equal the number of marked
    // cells. This happens even before there is a picture.
    dots.fill(0);
    totalNumber = 0;
    if (!picture) return;
    std::vector<std::uint8_t>& pixels = picture->EditPixels();
    const std::uint8_t rgba[4] = {Byte(baseColor.r), Byte(baseColor.g), Byte(baseColor.b), Byte(baseColor.a)};
    for (size_t i = 0; i < pixels.size(); i += 4) std::copy(rgba, rgba + 4, pixels.begin() + static_cast<std::ptrdiff_t>(i));
}

bool PaintCanvas::Stamp(const PaintBrush& brush, const glm::vec2& uv, bool erase) {
    if (!picture || brush.radius <= 0) return false;
    // v = 0 is the picture's first row, as the renderer samples it (its upload starts at v = 0).
    const float cx = uv.x * static_cast<float>(width), cy = uv.y * static_cast<float>(height);
    // The radius scales with the width on both axes, so the stamp is round in pixels even on an
    // oblong picture. A radius of 0.06 on a width of 128 gives 7.68 pixels.
    const float r = brush.radius * static_cast<float>(width);
    // Only the box around the disc is visited, cut to the picture so that no index leaves the
    // pixels. With cx = 64 and r = 7.68 it covers columns 56 to 72.
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - r))), x1 = std::min(width - 1, static_cast<int>(std::ceil(cx + r)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - r))), y1 = std::min(height - 1, static_cast<int>(std::ceil(cy + r)));
    // An empty box means the disc misses the picture; leaving before EditPixels avoids a needless
    // upload.
    if (x0 > x1 || y0 > y1) return false;
    const glm::vec4 target = erase ? baseColor : brush.color;
    // Erasing works at full strength whatever the brush's alpha, but keeps its radius and soft
    // rim.
    const float strength = erase ? 1.0f : brush.color.a;
    const float inner = r * std::clamp(brush.hardness, 0.0f, 1.0f);
    std::vector<std::uint8_t>& pixels = picture->EditPixels();
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Distance is measured from the pixel's centre, hence the 0.5.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            if (d > r) continue;
            // Full strength up to inner, then a straight fall to zero at r. With r = 7.68 and
            // inner = 4.608, a distance of 6.144 gives half strength. Testing r <= inner first
            // avoids dividing by zero at hardness 1.
            const float k = strength * (d <= inner || r <= inner ? 1.0f : (r - d) / (r - inner));
            std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c) p[c] = Byte(glm::mix(p[c] / 255.0f, target[c], k));
            // Paint pulls alpha towards opaque, since the brush's alpha has already gone into k as
            // strength; erasing pulls it towards the base colour's alpha.
            p[3] = Byte(glm::mix(p[3] / 255.0f, erase ? baseColor.a : 1.0f, k));
        }
    return true;
}

bool PaintCanvas::PaintUV(const PaintBrush& brush, const glm::vec2& uv, bool erase) {
    // Picks the cell of the stamp's centre, however many cells the disc covers: (0.34, 0.75) falls
    // in column 3, row 7, which is dots[73]. The clamp puts a coordinate of exactly 1 in cell 9
    // rather than 10.
    const int cx = std::clamp(static_cast<int>(std::floor(uv.x * MAXUV_NUMBER)), 0, MAXUV_NUMBER - 1);
    const int cy = std::clamp(static_cast<int>(std::floor(uv.y * MAXUV_NUMBER)), 0, MAXUV_NUMBER - 1);
    // A cell counts once until the next reset, and erasing marks it just as painting does.
    if (int& dot = dots[static_cast<size_t>(cy * MAXUV_NUMBER + cx)]; dot <= 0) {
        dot = 1;
        ++totalNumber;
    }
    return Stamp(brush, uv, erase);
}

bool PaintCanvas::PaintHit(const PaintBrush& brush, const RaycastHit3D& hit, bool erase) {
    return Stamp(brush, hit.textureCoord, erase);
}

bool PaintCanvas::PaintNearest(const PaintBrush& brush, const glm::vec3& worldPoint, bool erase) {
    glm::vec2 uv;
    // NearestUV must come first, as it fills in the uv that Stamp reads.
    return NearestUV(worldPoint, uv) && Stamp(brush, uv, erase);
}

bool PaintCanvas::NearestUV(const glm::vec3& worldPoint, glm::vec2& uv) const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const std::shared_ptr<const Mesh> mesh = filter ? filter->Drawn() : nullptr;
    if (!mesh || mesh->indices.size() < 3) return false;
    // Moving the point into the mesh's own space once saves transforming each vertex into the
    // world.
    const glm::vec3 p = glm::inverse(GetNode()->WorldMatrix()) * glm::vec4(worldPoint, 1);
    float best = std::numeric_limits<float>::max();
    // The bound skips one or two indices left over after the last full triangle.
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        const Mesh::Vertex& a = mesh->vertices[mesh->indices[i]];
        const Mesh::Vertex& b = mesh->vertices[mesh->indices[i + 1]];
        const Mesh::Vertex& c = mesh->vertices[mesh->indices[i + 2]];
        const glm::vec3 w = NearestOnTriangle(p, a.position, b.position, c.position);
        const glm::vec3 q = a.position * w.x + b.position * w.y + c.position * w.z;
        // Strictly less, so of equally near triangles the first in index order supplies the
        // coordinate.
        if (const float d = glm::distance(p, q); d < best) {
            best = d;
            // The weights that gave the nearest position also blend the corners' texture
            // coordinates.
            uv = a.uv * w.x + b.uv * w.y + c.uv * w.z;
        }
    }
    return true;
}

std::string PaintCanvas::DataFault() const {
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE)
        return "width, height: " + std::to_string(width) + " x " + std::to_string(height) + "; each side from 1 to " +
               std::to_string(MAX_SIDE);
    return {};
}

void PaintCanvas::Describe(TypeBuilder& t) {
    t.Field<&PaintCanvas::width>("width")
        .Field<&PaintCanvas::height>("height")
        .Field<&PaintCanvas::baseColor>("baseColor")
        .Field<&PaintCanvas::renderer>("renderer")
        .Field<&PaintCanvas::textureName>("textureName");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::PaintCanvas, "PaintCanvas")
