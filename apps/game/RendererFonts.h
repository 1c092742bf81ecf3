#pragma once
// The fonts the renderer gives labels: the game's fallback font for every label, and the language's font
// for labels that follow the language (AutoLoadFont).
#include <string>

namespace engine {
class GlSceneRenderer;
class World;
}  // namespace engine

// The default font path Fonts/Latin/DejaVuSans; a font that does not load is said on stderr.
void ChooseRendererFonts(engine::GlSceneRenderer& renderer, engine::World& world);
