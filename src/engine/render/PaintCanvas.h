#pragma once
// A picture painted on the CPU and shown by its node's mesh: a brush stamps a soft disc of its colour,
// or erases back to the canvas's base colour, at a texture coordinate, at a ray's hit (its texture
// coordinate on a mesh collider), or at the point of the node's mesh nearest a world point. Reset puts
// the base colour back everywhere. Each stamp changes the picture's pixels in place and bumps its
// revision, so the renderer uploads it again before it next draws it; nothing is allocated per stamp.
//
// Stamps by texture coordinate also count the cells of a 10 x 10 grid over the texture they reach:
// GetTotalNumber is how many distinct cells such stamps have landed in since the last reset (what a
// scrubbing game scores on).
#include <array>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class MeshRenderer;
class Texture;
class TypeBuilder;
struct RaycastHit3D;

struct PaintBrush {
    float radius = 0.06f;    // in texture coordinates (a share of the picture's width)
    glm::vec4 color{1};      // its alpha is the stamp's strength at the middle
    float hardness = 0.6f;   // share of the radius at full strength; the rim fades to nothing

    static void Describe(TypeBuilder& t);
};

class PaintCanvas : public Component {
public:
    static constexpr int MAXUV_NUMBER = 10;  // the counted grid's side

    PaintCanvas();
    ~PaintCanvas() override;

    int width = 128, height = 128;                 // pixels
    glm::vec4 baseColor{0.45f, 0.36f, 0.22f, 1};  // the picture after a reset
    Ref<MeshRenderer> renderer;                    // none: the one on this node; its first material shows the canvas
    std::string textureName = "_MainTex";          // the material's texture it takes the place of

    // Each is false when the stamp lies wholly outside the picture (or there is no picture yet).
    bool PaintUV(const PaintBrush& brush, const glm::vec2& uv, bool erase = false);  // counts its cell
    bool PaintHit(const PaintBrush& brush, const RaycastHit3D& hit, bool erase = false);
    bool PaintNearest(const PaintBrush& brush, const glm::vec3& worldPoint, bool erase = false);
    void ResetCanvas();

    int GetTotalNumber() const { return totalNumber; }
    // The painted picture; null before the component is created.
    Texture* Picture() const { return picture.get(); }
    // Where the node's mesh comes nearest the world point, in texture coordinates; false without a mesh.
    bool NearestUV(const glm::vec3& worldPoint, glm::vec2& uv) const;

    void OnCreate() override;
    std::string DataFault() const override;

    static void Describe(TypeBuilder& t);

private:
    bool Stamp(const PaintBrush& brush, const glm::vec2& uv, bool erase);

    std::unique_ptr<Texture> picture;
    std::array<int, MAXUV_NUMBER * MAXUV_NUMBER> dots{};
    int totalNumber = 0;
};

}  // namespace engine
