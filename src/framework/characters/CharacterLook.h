#pragma once
// How a character model looks: its face (and the body material that goes with it), the skin and
// hat the player picked in the shop, and the hand points where held objects go. Changes after the
// model was set up show with a small burst and a happy bubble; those during setup do not.
//
// A model of meshes takes the skin's body texture and shows one of its hat nodes; a flat model (a
// picture of the art table on a sprite renderer or a UI image) shows the skin's and the hat's own
// pictures on its body and hat nodes. The shop's change channels call OnUpdateTheme and
// OnUpdateChatacterHat through listeners in the model's data.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ShopInfo;

namespace engine {
class Material;
class MeshRenderer;
class TypeBuilder;
}  // namespace engine

namespace Characters {

class Emoji;

enum class CharType { NONE = 0, BOY = 1, GIRL = 2 };
const std::vector<std::pair<std::string, int>>& EnumNames(CharType);

// Indexes into CharacterLook::faceMaterials (and bodyMaterials where it is long enough).
enum class FaceID { NORMAL = 0, HAPPY = 1, SAD = 2, ANGRY = 3, FIRE = 4 };
const std::vector<std::pair<std::string, int>>& EnumNames(FaceID);

class CharacterLook : public engine::Component {
public:
    CharacterLook();
    ~CharacterLook() override;

    engine::Ref<engine::MeshRenderer> meshRenderer;
    CharType type = CharType::NONE;  // only a BOY wears the shop's skins
    engine::Ref<ShopInfo> _shop;     // the selection to follow; none: skin and hat stay as built
    std::vector<engine::Ref<engine::Node>> hats;  // in the order of the shop's hat list
    engine::Ref<engine::Node> bodyPicture;  // a flat BOY: shows the skin's picture (renderer or image)
    engine::Ref<engine::Node> hatPicture;   // a flat model: shows the hat's picture; hidden without a hat
    std::vector<engine::Ref<engine::Material>> faceMaterials;  // by FaceID
    std::vector<engine::Ref<engine::Material>> bodyMaterials;  // by FaceID; may be shorter
    engine::Ref<engine::Node> rightHandPoint, leftHandPoint;
    bool UseSharedMaterial = true;  // false: this model gets its own copies of the face materials
    bool IsMaleCharacter = false;
    int FACE_INDEX = 1;  // renderer slot of the face
    int BODY_INDEX = 1;  // renderer slot of the body
    FaceID currentFace = FaceID::NORMAL;  // shown when created
    std::vector<engine::Ref<engine::Material>> materials;  // the renderer's list as this look edits it
    engine::Ref<engine::Node> objExplode;  // burst replayed when the look changes after setup
    engine::Ref<Emoji> _emoji;             // bubble that cheers a change after setup
    bool isSetup = true;                   // true until OnCreate has finished

    // Puts the face (and its body material, when there is one) on the renderer and returns the face
    // material; a face outside faceMaterials changes nothing and returns nullptr.
    engine::Material* SetFace(FaceID faceID);
    // A BOY takes the selected skin's body texture on every body material, and its picture.
    void OnUpdateTheme();
    // Shows the selected hat alone (none for -1), on its hat node or as the hat picture.
    void OnUpdateChatacterHat();
    // Re-parents obj under the hand point, keeping its world placement when worldPositionStay.
    // Nothing happens when obj or the hand point is missing.
    void AttachedToLeftHand(engine::Node* obj, bool worldPositionStay);
    void AttachedToRightHand(engine::Node* obj, bool worldPositionStay);

    void OnCreate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    void PlayChangeBurst();

    std::vector<std::unique_ptr<engine::Material>> faceCopies;  // this model's faces without UseSharedMaterial
};

}  // namespace Characters
