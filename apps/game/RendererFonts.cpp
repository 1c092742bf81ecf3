/*
 * Gives the renderer its fallback font once, then a callback that looks up a label's own font
 * whenever the renderer asks.
 */
#include "RendererFonts.h"

#include <cstdio>

#include "engine/core/Node.h"
#include "engine/data/AssetStore.h"
#include "engine/render/GlSceneRenderer.h"
#include "engine/ui/TextLabel.h"
#include "localization/AutoLoadFont.h"
#include "localization/FontAssets.h"

namespace {
const std::string DEFAULT_FONT = "Fonts/Latin/DejaVuSans";  // labels without a font of their own
}

void ChooseRendererFonts(engine::GlSceneRenderer& renderer, engine::World& world) {
    if (engine::AssetStore* store = world.GetSystem<engine::AssetStore>()) {
        std::string error;
        if (const Font* font = store->Load<Font>(DEFAULT_FONT, &error))
            renderer.SetFontFile(font->File());
        else
            std::fprintf(stderr, "game: labels have no default font: %s\n", error.c_str());
    }
    // Null means the label has no font of its own, because its node has no AutoLoadFont or that
    // one holds no font yet; otherwise the pointer leads into the Font, not to a copy.
    renderer.SetFontChooser([](const engine::TextLabel& label) -> const std::string* {
        const AutoLoadFont* follower = label.GetNode()->GetComponent<AutoLoadFont>();
        const Font* font = follower ? follower->font.Get() : nullptr;
        return font ? &font->File() : nullptr;
    });
}
