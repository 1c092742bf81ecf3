/*
 * Gives the renderer a fallback font file and a function that chooses a file for a label. The
 * function reads the label's AutoLoadFont when it is called, so a language change needs no new
 * setup here.
 */
#include "localization/LabelFonts.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/data/AssetStore.h"
#include "engine/render/GlSceneRenderer.h"
#include "engine/ui/TextLabel.h"
#include "localization/AutoLoadFont.h"
#include "localization/FontAssets.h"

void UseLabelFonts(engine::GlSceneRenderer& renderer, engine::World& world) {
    static const std::string DEFAULT_FONT = "Fonts/Latin/DejaVuSans";
    if (engine::AssetStore* store = world.GetSystem<engine::AssetStore>()) {
        std::string error;
        if (const Font* font = store->Load<Font>(DEFAULT_FONT, &error))
            renderer.SetFontFile(font->File());
        else
            engine::LogError("labels have no fallback font: " + error);
    }
    renderer.SetFontChooser([](const engine::TextLabel& label) -> const std::string* {
        const AutoLoadFont* follower = label.GetNode()->GetComponent<AutoLoadFont>();
        const Font* font = follower ? follower->font.Get() : nullptr;
        // Points at the string inside the Font, so it is good only while that font lives; null
        // means no language font.
        return font ? &font->File() : nullptr;
    });
}
