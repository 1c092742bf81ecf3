/*
 * Dresses a model by swapping renderer materials, textures, hat nodes and pictures. OnCreate takes
 * over the renderer's material list, makes face copies if asked, then runs SetFace, OnUpdateTheme
 * and OnUpdateChatacterHat once to bring the model to its starting look. Later calls to the same
 * three methods change it again. The materials list is the working copy that SetFace edits and
 * writes back to the renderer, and isSetup keeps PlayChangeBurst quiet until OnCreate is done.
 */
#include "framework/characters/CharacterLook.h"

#include <algorithm>

#include "economy/shop/ShopInfo.h"
#include "shell/persistence/OfflineData.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "framework/characters/Emoji.h"

namespace Characters {

namespace {

// Puts the picture on whatever draws the node: its sprite renderer or its UI image.
void ShowPicture(engine::Node* node, const engine::Ref<engine::Sprite>& picture) {
    // A missing picture keeps the one already shown instead of clearing it.
    if (!node || !picture) return;
    if (auto* renderer = node->GetComponent<engine::SpriteRenderer>()) renderer->sprite = picture;
    if (auto* image = node->GetComponent<engine::Image>()) image->sprite = picture;
}

}  // namespace

const std::vector<std::pair<std::string, int>>& EnumNames(CharType) {
    static const std::vector<std::pair<std::string, int>> names{{"NONE", 0}, {"BOY", 1}, {"GIRL", 2}};
    return names;
}

const std::vector<std::pair<std::string, int>>& EnumNames(FaceID) {
    static const std::vector<std::pair<std::string, int>> names{
        {"NORMAL", 0}, {"HAPPY", 1}, {"SAD", 2}, {"ANGRY", 3}, {"FIRE", 4}};
    return names;
}

// Defined here because faceCopies holds unique_ptrs to Material, which the header only
// forward-declares; destroying them needs the full type.
CharacterLook::CharacterLook() = default;
CharacterLook::~CharacterLook() = default;

void CharacterLook::OnCreate() {
    if (meshRenderer) materials = meshRenderer->materials;
    if (!UseSharedMaterial) {
        for (auto& face : faceMaterials) {
            if (!face) continue;
            // faceCopies owns the copies and faceMaterials is pointed at them, so this must come
            // before SetFace puts a face on the renderer.
            faceCopies.push_back(face->Instance());
            face = faceCopies.back().get();
        }
    }
    SetFace(currentFace);
    OnUpdateTheme();
    OnUpdateChatacterHat();
    // Cleared last, so the two updates above play no burst.
    isSetup = false;
}

engine::Material* CharacterLook::SetFace(FaceID faceID) {
    const int face = static_cast<int>(faceID);
    if (face < 0 || face >= static_cast<int>(faceMaterials.size()) || FACE_INDEX < 0 || BODY_INDEX < 0) return nullptr;
    const bool withBody = face < static_cast<int>(bodyMaterials.size());
    // The list must reach the higher of the slots to be written: with FACE_INDEX 0 and BODY_INDEX
    // 2 it needs 3 entries, or 1 when the face has no body material.
    const size_t needed = static_cast<size_t>(std::max(FACE_INDEX, withBody ? BODY_INDEX : 0)) + 1;
    if (materials.size() < needed) materials.resize(needed);
    materials[FACE_INDEX] = faceMaterials[face];
    // Written second, so the body material wins when both indexes name the same slot.
    if (withBody) materials[BODY_INDEX] = bodyMaterials[face];
    if (meshRenderer)
        for (size_t i = 0; i < materials.size(); ++i) meshRenderer->SetMaterial(static_cast<int>(i), materials[i].Get());
    return faceMaterials[face].Get();
}

void CharacterLook::OnUpdateTheme() {
    // A GIRL gets past this test and takes no skin, but still plays the burst.
    if (type == CharType::NONE && !_shop) return;
    // A boy without a shop keeps the skin he was built with.
    if (type == CharType::BOY && _shop) {
        if (const ShopCharacterData* skin = _shop->GetCharacterData(Tarvex::OfflineData(GetWorld()))) {
            for (auto& body : bodyMaterials)
                if (body) body->SetTexture("_MainTex", skin->bodyTextureBoy.Get());
            ShowPicture(bodyPicture.Get(), skin->sprire);
        }
    }
    PlayChangeBurst();
}

void CharacterLook::OnUpdateChatacterHat() {
    if (!_shop) return;
    const int current = _shop->currentHat(Tarvex::OfflineData(GetWorld()));
    // Null entries are skipped but still hold their index, so hats stays in step with the shop's
    // list.
    for (size_t i = 0; i < hats.size(); ++i)
        if (hats[i]) hats[i]->SetActive(static_cast<int>(i) == current);
    if (engine::Node* picture = hatPicture.Get()) {
        // Both -1 and an index past the list count as no hat, which also keeps the lookup below in
        // range.
        const bool worn = current >= 0 && current < static_cast<int>(_shop->ShopHatsList.size());
        if (worn) ShowPicture(picture, _shop->ShopHatsList[current].sprire);
        picture->SetActive(worn);
    }
    PlayChangeBurst();
}

void CharacterLook::PlayChangeBurst() {
    if (isSetup) return;
    if (objExplode) {
        // Off first, so a burst node still active from the last change starts over.
        objExplode->SetActive(false);
        objExplode->SetActive(true);
    }
    if (_emoji) _emoji->OnRandomHappy();
}

void CharacterLook::AttachedToLeftHand(engine::Node* obj, bool worldPositionStay) {
    if (obj && leftHandPoint) obj->SetParent(leftHandPoint.Get(), worldPositionStay);
}

void CharacterLook::AttachedToRightHand(engine::Node* obj, bool worldPositionStay) {
    if (obj && rightHandPoint) obj->SetParent(rightHandPoint.Get(), worldPositionStay);
}

void CharacterLook::Describe(engine::TypeBuilder& t) {
    using C = CharacterLook;
    t.Field<&C::meshRenderer>("meshRenderer")
        .Field<&C::type>("type")
        .Field<&C::_shop>("_shop")
        .Field<&C::hats>("hats")
        .Field<&C::bodyPicture>("bodyPicture")
        .Field<&C::hatPicture>("hatPicture")
        .Field<&C::faceMaterials>("faceMaterials")
        .Field<&C::bodyMaterials>("bodyMaterials")
        .Field<&C::rightHandPoint>("rightHandPoint")
        .Field<&C::leftHandPoint>("leftHandPoint")
        .Field<&C::UseSharedMaterial>("UseSharedMaterial")
        .Field<&C::IsMaleCharacter>("IsMaleCharacter")
        .Field<&C::FACE_INDEX>("FACE_INDEX")
        .Field<&C::BODY_INDEX>("BODY_INDEX")
        .Field<&C::currentFace>("currentFace")
        .Field<&C::objExplode>("objExplode")
        .Field<&C::_emoji>("_emoji")
        .Operation<&C::SetFace>("SetFace")
        .Operation<&C::OnUpdateTheme>("OnUpdateTheme")
        .Operation<&C::OnUpdateChatacterHat>("OnUpdateChatacterHat");
}

}  // namespace Characters

ENGINE_REGISTER_COMPONENT(Characters::CharacterLook, "CharacterLook")
