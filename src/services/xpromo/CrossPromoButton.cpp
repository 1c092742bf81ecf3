/*
 * Plays one campaign's sprite sheet in a slot and passes taps on to CrossPromo. SetContent fetches
 * texture, name and grid and restarts the loop; OnUpdate turns elapsed time into a frame number,
 * and UpdateCrossPromoFrame turns that number into a texture window on the slot's material.
 * hasContent gates both animation and tap, so neither does anything before SetContent or after
 * Hide.
 */
#include "services/xpromo/CrossPromoButton.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "services/xpromo/CrossPromo.h"

namespace Tarvex {
namespace {

void SetNodeActive(const engine::Ref<engine::Node>& node, bool active) {
    if (engine::Node* n = node.Get()) n->SetActive(active);
}

bool IsLive(const engine::Ref<engine::Animator>& animator) {
    const engine::Animator* a = animator.Get();
    return a && a->IsActiveAndEnabled();
}

}  // namespace

CrossPromoButton::~CrossPromoButton() = default;

// Later calls return the same material, so a texture and a window set at different moments meet on
// one object. Changing imageMaterial after the first call has no effect.
engine::Material* CrossPromoButton::SheetMaterial() {
    if (!material) {
        const engine::Material* shared = imageMaterial.Get();
        material = shared ? shared->Instance() : std::make_unique<engine::Material>();
    }
    return material.get();
}

void CrossPromoButton::OnCreate() { SheetMaterial(); }

void CrossPromoButton::SetContent(int value) {
    GetNode()->SetActive(true);
    SetNodeActive(replacementObject, false);
    SetNodeActive(nativeAdPanel, false);
    SetNodeActive(normalPanel, true);
    index = value;
    const CrossPromo* promo = CrossPromo::Instance();
    SheetMaterial()->SetTexture(TEXTURE_PROPERTY, promo ? promo->GetTexture(index) : nullptr);
    if (engine::TextLabel* label = GameName.Get()) label->SetText(promo ? promo->GetGameName(index) : std::string());
    const glm::vec2 grid = promo ? promo->GetGridSize(index) : glm::vec2(0, 0);
    // The grid holds columns in x and rows in y and may be fractional, hence the rounding: 1020
    // pixels in cells of 256 give 3.98, taken as 4 columns.
    crossPromoRow = static_cast<int>(std::lround(grid.y));
    crossPromoCol = static_cast<int>(std::lround(grid.x));
    if (crossPromoRow <= 0 || crossPromoCol <= 0) crossPromoScale = {1, 1};
    else crossPromoScale = {1.0f / crossPromoCol, 1.0f / crossPromoRow};
    crossPromoTime = 0;
    crossPromoFrame = 0;
    hasContent = true;
    // Needs scale, grid and frame set above. OnUpdate writes the window only when the frame
    // changes, so without this call the previous campaign's window would stay at first.
    UpdateCrossPromoFrame();
    if (IsLive(animator)) animator->SetTrigger("show");
}

void CrossPromoButton::Hide() {
    // Sent before the node is switched off, since IsLive turns down an animator that has become
    // inactive.
    if (IsLive(animator)) animator->SetTrigger("hide");
    GetNode()->SetActive(false);
    SetNodeActive(replacementObject, true);
    hasContent = false;
    SheetMaterial()->SetTexture(TEXTURE_PROPERTY, nullptr);
}

void CrossPromoButton::OnButtonPressed() {
    if (!hasContent || index == NATIVE_AD_INDEX) return;
    if (CrossPromo* promo = CrossPromo::Instance()) promo->OnCrossPromoTap(index);
}

void CrossPromoButton::OnUpdate() {
    if (!hasContent || index == NATIVE_AD_INDEX) return;
    // At least one frame, so the modulo below never divides by zero when there is no grid.
    const int frames = std::max(1, crossPromoRow * crossPromoCol);
    const int before = crossPromoFrame;
    crossPromoTime += Time().deltaTime;
    // A long update may skip frames: 0.12 s from zero advances two and keeps about 0.02 s, so the
    // loop holds its speed at any update rate.
    while (crossPromoTime > CROSS_PROMO_FRAME_TIME) {
        crossPromoTime -= CROSS_PROMO_FRAME_TIME;
        crossPromoFrame = (crossPromoFrame + 1) % frames;
    }
    if (crossPromoFrame != before) UpdateCrossPromoFrame();
}

void CrossPromoButton::UpdateCrossPromoFrame() {
    // A sheet without a grid is one frame: column 0 of a single row.
    const int columns = std::max(1, crossPromoCol);
    const int rows = std::max(1, crossPromoRow);
    // Offset y counts from the bottom while frames count from the top, hence the flipped row. With
    // 4 columns and 2 rows, frame 0 gets offset (0, 0.5) and frame 5, in column 1 of the lower
    // row, gets (0.25, 0).
    const glm::vec4 window{crossPromoScale.x, crossPromoScale.y,
                           crossPromoScale.x * static_cast<float>(crossPromoFrame % columns),
                           crossPromoScale.y * static_cast<float>(rows - 1 - crossPromoFrame / columns)};
    SheetMaterial()->SetColor(TEXTURE_ST_PROPERTY, window);
}

void CrossPromoButton::Describe(engine::TypeBuilder& t) {
    t.Field<&CrossPromoButton::GameName>("GameName")
        .Field<&CrossPromoButton::image>("image")
        .Field<&CrossPromoButton::imageMaterial>("imageMaterial")
        .Field<&CrossPromoButton::animator>("animator")
        .Field<&CrossPromoButton::normalPanel>("normalPanel")
        .Field<&CrossPromoButton::nativeAdPanel>("nativeAdPanel")
        .Field<&CrossPromoButton::replacementObject>("replacementObject")
        .Operation<&CrossPromoButton::SetContent>("SetContent")
        .Operation<&CrossPromoButton::Hide>("Hide")
        .Operation<&CrossPromoButton::OnButtonPressed>("OnButtonPressed");
}

}  // namespace Tarvex

ENGINE_REGISTER_COMPONENT(Tarvex::CrossPromoButton, "Tarvex.CrossPromoButton")
