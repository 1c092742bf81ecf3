#pragma once
// The fonts a renderer gives labels: the game's fallback font for every label (and for characters a
// language's font lacks), and the language's font for labels that follow the language (AutoLoadFont).
namespace engine {
class GlSceneRenderer;
class World;
}  // namespace engine

// The fallback is the font asset Fonts/Latin/DejaVuSans of the world's store; when it does not load,
// labels without a language font are not drawn and the reason is logged.
void UseLabelFonts(engine::GlSceneRenderer& renderer, engine::World& world);
