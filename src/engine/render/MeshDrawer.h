#pragma once
// Draws meshes with their material: the colour "_Color", the picture "_MainTex", simple lighting from
// one light above and in front of the scene (keyword "UNLIT" turns it off), transparency (a colour
// alpha below 1 or the keyword "TRANSPARENT") and a fill level (keyword "FILL": the part of the mesh
// below "_Progress" of the unit height its primitives have, local y from -0.5 to 0.5, is drawn in
// "_FillColor" instead, as a gauge filling up from the bottom). Meshes are uploaded to the GPU once, and again when
// their revision moves on; a mesh that is gone frees its buffers at the next frame.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/GlProgram.h"

namespace engine {

class Material;
class Mesh;
class Texture;

class MeshDrawer {
public:
    MeshDrawer();
    ~MeshDrawer();
    MeshDrawer(const MeshDrawer&) = delete;
    MeshDrawer& operator=(const MeshDrawer&) = delete;

    bool Ok() const { return program.Ok(); }
    const std::string& Error() const { return program.Error(); }

    // Whether a material draws see-through (sorted back to front with the flat things).
    static bool IsTransparent(const Material* material);

    void Begin(const glm::mat4& viewProjection);
    // One mesh with model as its node's world matrix; a null material draws white and lit.
    void Draw(const std::shared_ptr<const Mesh>& mesh, const glm::mat4& model, const Material* material);
    // Frees the buffers of meshes gone since the last call.
    void Sweep();

    int DrawCalls() const { return drawCalls; }
    void ResetDrawCalls() { drawCalls = 0; }

private:
    struct Uploaded {
        std::weak_ptr<const Mesh> mesh;
        std::uint64_t revision = 0;
        unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
    };
    struct UploadedTexture {
        Ref<Texture> source;
        unsigned texture = 0;
        std::uint64_t revision = 0;  // of the pixels last uploaded
    };

    Uploaded& Upload(const std::shared_ptr<const Mesh>& mesh);
    unsigned TextureOf(Texture& texture);
    static void Free(Uploaded& entry);

    GlProgram program;
    int viewProjectionUniform = -1, modelUniform = -1, colorUniform = -1, litUniform = -1, texturedUniform = -1;
    int filledUniform = -1, progressUniform = -1, fillColorUniform = -1;
    unsigned whiteTexture = 0;
    std::unordered_map<const Mesh*, Uploaded> meshes;
    std::unordered_map<const Texture*, UploadedTexture> textures;
    int drawCalls = 0;
};

}  // namespace engine
