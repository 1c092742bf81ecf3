/*
 * Draws meshes with one built-in shader and keeps GL copies of the meshes and textures it has met.
 * Begin sets the camera, then each Draw fetches the mesh's buffers through Upload and the picture
 * through TextureOf, which send data again only when the object or its revision changed. The
 * caches are keyed by address but don't rely on it alone, since an address can be reused. Sweep
 * drops entries whose source is gone. The GL context must be current for construction, drawing,
 * sweeping and destruction; depth and blending stay as the caller set them.
 */
#include "engine/render/MeshDrawer.h"

#include <epoxy/gl.h>

#include <cstddef>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

const char* const VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec3 vNormal;
out vec2 vUv;
out float vHeight;
void main() {
    vNormal = mat3(transpose(inverse(uModel))) * aNormal;
    vUv = aUv;
    vHeight = aPosition.y + 0.5;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// One light from above, a little to the left and in front (the side the cameras look from), plus
// a sky-and-ground ambient, so primitives read as solid without a light set-up in every level.
const char* const FRAGMENT_SHADER = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in float vHeight;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform int uTextured;
uniform int uFilled;
uniform float uProgress;
uniform vec4 uFillColor;
out vec4 fragColor;
void main() {
    vec4 base = uColor;
    if (uTextured != 0) base *= texture(uTexture, vUv);
    if (uFilled != 0 && vHeight < uProgress) base = uFillColor;
    if (uLit == 0) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 light = normalize(vec3(-0.4, 0.8, -0.45));
    float diffuse = max(dot(n, light), 0.0);
    float ambient = mix(0.35, 0.55, n.y * 0.5 + 0.5);
    fragColor = vec4(base.rgb * (ambient + 0.65 * diffuse), base.a);
}
)";

}  // namespace

MeshDrawer::MeshDrawer() : program(VERTEX_SHADER, FRAGMENT_SHADER) {
    // If the program failed, nothing else is created and whiteTexture is not generated here.
    if (!program.Ok()) return;
    viewProjectionUniform = program.Uniform("uViewProjection");
    modelUniform = program.Uniform("uModel");
    colorUniform = program.Uniform("uColor");
    litUniform = program.Uniform("uLit");
    texturedUniform = program.Uniform("uTextured");
    filledUniform = program.Uniform("uFilled");
    progressUniform = program.Uniform("uProgress");
    fillColorUniform = program.Uniform("uFillColor");
    // glUniform calls act on the program in use, so it must be bound first. The sampler stays on
    // texture unit 0, the unit that Draw activates.
    glUseProgram(program.Id());
    glUniform1i(program.Uniform("uTexture"), 0);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

MeshDrawer::~MeshDrawer() {
    for (auto& [key, entry] : meshes) Free(entry);
    for (auto& [key, entry] : textures) glDeleteTextures(1, &entry.texture);
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
}

bool MeshDrawer::IsTransparent(const Material* material) {
    // Without a material, or without a _Color entry, the answer rests on white with alpha 1, which
    // is opaque. A _Color alpha of 0.5 is enough without the keyword.
    return material && (material->IsKeywordEnabled("TRANSPARENT") || material->GetColor("_Color").a < 1);
}

// The matrix stays in the program until the next Begin, so one call serves all draws with the same
// camera, even if another program is used in between.
void MeshDrawer::Begin(const glm::mat4& viewProjection) {
    glUseProgram(program.Id());
    glUniformMatrix4fv(viewProjectionUniform, 1, GL_FALSE, glm::value_ptr(viewProjection));
}

void MeshDrawer::Draw(const std::shared_ptr<const Mesh>& mesh, const glm::mat4& model, const Material* material) {
    if (!mesh || mesh->indices.empty()) return;
    Uploaded& uploaded = Upload(mesh);
    glUseProgram(program.Id());
    glUniformMatrix4fv(modelUniform, 1, GL_FALSE, glm::value_ptr(model));
    const glm::vec4 color = material ? material->GetColor("_Color") : glm::vec4(1);
    glUniform4f(colorUniform, color.r, color.g, color.b, color.a);
    // Uniforms keep their values from the previous draw, so each switch is written for each mesh,
    // also when it is off.
    glUniform1i(litUniform, material && material->IsKeywordEnabled("UNLIT") ? 0 : 1);
    const bool filled = material && material->IsKeywordEnabled("FILL");
    glUniform1i(filledUniform, filled ? 1 : 0);
    // The level and fill colour may stay stale otherwise, as the shader reads them only when
    // uFilled is set.
    if (filled) {
        const glm::vec4 fill = material->GetColor("_FillColor");
        glUniform1f(progressUniform, material->GetFloat("_Progress"));
        glUniform4f(fillColorUniform, fill.r, fill.g, fill.b, fill.a);
    }
    Texture* picture = material ? material->GetTexture("_MainTex") : nullptr;
    // The unit is chosen before TextureOf runs, because an upload there binds its texture to the
    // active unit.
    glActiveTexture(GL_TEXTURE0);
    // The white pixel keeps a valid texture bound when the material has no picture, though the
    // shader doesn't sample it then.
    glBindTexture(GL_TEXTURE_2D, picture ? TextureOf(*picture) : whiteTexture);
    glUniform1i(texturedUniform, picture ? 1 : 0);
    glBindVertexArray(uploaded.vertexArray);
    glDrawElements(GL_TRIANGLES, uploaded.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++drawCalls;
}

// Returns the GL buffers for a mesh, filling them when the mesh is new or its revision has moved.
// A mesh edited without MarkChanged goes on being drawn from the old data.
MeshDrawer::Uploaded& MeshDrawer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    Uploaded& entry = meshes[mesh.get()];
    // A mesh freed since may have left its address to this one: the weak handle tells them apart.
    const bool same = !entry.mesh.expired() && entry.mesh.lock() == mesh;
    if (same && entry.revision == mesh->Revision() && entry.vertexArray) return entry;
    // The old buffers belonged to another mesh. For a new entry all names are 0 and this does
    // nothing.
    if (!same) Free(entry);
    entry.mesh = mesh;
    entry.revision = mesh->Revision();
    if (!entry.vertexArray) {
        glGenVertexArrays(1, &entry.vertexArray);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
        glBindVertexArray(entry.vertexArray);
        // The vertex buffer must be bound before the attribute pointers are set, as each pointer
        // records the buffer bound at that moment.
        glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
        const GLsizei stride = sizeof(Mesh::Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Mesh::Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Mesh::Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Mesh::Vertex, uv)));
        // The index buffer binding is stored in the vertex array, so this is needed only once and
        // has to happen while the array is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    } else {
        // Binding the array brings back its index buffer but not GL_ARRAY_BUFFER, which is context
        // state; without the second bind the vertices would go into whichever buffer was bound
        // last.
        glBindVertexArray(entry.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    }
    // Allocates the storage anew, so a changed mesh may have more or fewer vertices and indices
    // than before.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Mesh::Vertex)),
                 mesh->vertices.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_DYNAMIC_DRAW);
    entry.indexCount = static_cast<int>(mesh->indices.size());
    glBindVertexArray(0);
    return entry;
}

// Returns the GL texture for a picture and uploads it when needed. An entry counts as the same
// picture only while its source still resolves to this object; otherwise its GL name is reused
// with storage of the new size.
unsigned MeshDrawer::TextureOf(Texture& texture) {
    UploadedTexture& entry = textures[&texture];
    const bool same = entry.texture && entry.source.Get() == &texture;
    if (same && entry.revision == texture.Revision()) return entry.texture;
    if (!entry.texture) glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A picture painted since its upload keeps its size: only its pixels go up again.
    if (same)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.Width(), texture.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        texture.Pixels().data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.Pixels().data());
    entry.source = Ref<Texture>(&texture);
    entry.revision = texture.Revision();
    // Must follow the pixel upload: the minifying filter reads the smaller levels, which would
    // otherwise still show the old picture.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return entry.texture;
}

void MeshDrawer::Free(Uploaded& entry) {
    if (entry.vertexArray) glDeleteVertexArrays(1, &entry.vertexArray);
    if (entry.vertexBuffer) glDeleteBuffers(1, &entry.vertexBuffer);
    if (entry.indexBuffer) glDeleteBuffers(1, &entry.indexBuffer);
    // Zeroed names make Upload create new objects and make a second Free harmless.
    entry.vertexArray = entry.vertexBuffer = entry.indexBuffer = 0;
    entry.indexCount = 0;
}

// Releases GL objects of meshes and textures that no longer exist. The mesh cache holds only weak
// handles, so it doesn't keep a mesh alive, but the buffers remain until this runs, their address
// is reused or the drawer is destroyed.
void MeshDrawer::Sweep() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (!it->second.mesh.expired()) {
            ++it;
            continue;
        }
        Free(it->second);
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = meshes.erase(it);
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.source.Get()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.texture);
        it = textures.erase(it);
    }
}

}  // namespace engine
