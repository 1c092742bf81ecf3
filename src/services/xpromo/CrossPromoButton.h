#pragma once
// A cross-promotion slot on a screen: the advertised game's name and its sprite sheet played as a
// short loop, frames left to right in rows from the top, at 20 frames a second. A tap opens the
// game's store page through CrossPromo.
//
// The sheet is drawn through the slot's own copy of the image's material (texture "_Texture", frame
// window "_Texture_ST" = scale x, scale y, offset x, offset y), so slots never share a frame.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Image;
class Material;
class Node;
class TextLabel;
class TypeBuilder;
}  // namespace engine

namespace Tarvex {

class CrossPromoButton : public engine::Component {
public:
    static constexpr int NATIVE_AD_INDEX = -2;  // an index that stops the animation and the tap
    static constexpr float CROSS_PROMO_FRAME_TIME = 0.05f;  // seconds per frame
    static constexpr const char* TEXTURE_PROPERTY = "_Texture";
    static constexpr const char* TEXTURE_ST_PROPERTY = "_Texture_ST";

    // --- scene data
    engine::Ref<engine::TextLabel> GameName;
    engine::Ref<engine::Image> image;              // where the sheet is drawn, through SheetMaterial()
    engine::Ref<engine::Material> imageMaterial;   // the image's material; null: a plain one
    engine::Ref<engine::Animator> animator;        // triggers "show" and "hide"
    engine::Ref<engine::Node> normalPanel;         // the slot's usual content
    engine::Ref<engine::Node> nativeAdPanel;       // a native-ad layout, hidden whenever content is set
    engine::Ref<engine::Node> replacementObject;   // shown instead of the slot while it is hidden

    // --- state
    int index = -1;  // campaign shown: its place in CrossPromo's list, -1 for the default
    glm::vec2 crossPromoScale{1, 1};  // the part of the sheet one frame covers
    int crossPromoRow = 0;
    int crossPromoCol = 0;
    float crossPromoTime = 0;  // seconds into the current frame
    int crossPromoFrame = 0;
    bool hasContent = false;

    // Shows campaign `index` of CrossPromo::Instance() from its first frame.
    void SetContent(int index);
    void Hide();
    // The slot's button: opens the store page of the campaign shown.
    void OnButtonPressed();
    // Puts the current frame's window into the material.
    void UpdateCrossPromoFrame();

    // The slot's own material, copied from imageMaterial when first asked (at the latest when the
    // slot is created); owned by the slot.
    engine::Material* SheetMaterial();

    void OnCreate() override;
    void OnUpdate() override;
    ~CrossPromoButton() override;

    static void Describe(engine::TypeBuilder& t);

private:
    std::unique_ptr<engine::Material> material;
};

}  // namespace Tarvex
