// Faces, shop skin and hat, the change burst after setup, and the hand points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "economy/shop/ShopInfo.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "framework/characters/CharacterLook.h"
#include "framework/characters/Emoji.h"
#include "shell/persistence/OfflineData.h"

namespace CharactersTest {
namespace {

using Characters::FaceID;

// Counts how often its node was shown: the burst replays by hiding and showing the node.
class ShowCounter : public engine::Component {
public:
    // The count includes the first time the node goes live, so a fresh model stands at 1 and each
    // replay adds one.
    int shown = 0;
    void OnEnable() override { ++shown; }
};

// The pointers below belong to the model built last: a second call to Boy overwrites them, so a
// test with two models has to keep what Boy returns.
class CharacterLookTest : public CharacterFixture {
protected:
    // The tests compare materials by pointer, which works because loading the same path again
    // gives the same asset.
    engine::Material* Mat(const std::string& name) { return Load<engine::Material>("characters/Materials/" + name); }

    // A boy model: slot 0 skin, slot 1 face, slot 2 body; five faces, four body materials, two hats.
    Characters::CharacterLook* Boy(ShopInfo* shop, bool shared = true) {
        engine::Node* model = scene->CreateNode("Boy");
        // The model is kept inactive while it is put together. The look and the burst counter
        // react when the node goes live, so the fields must be filled in before that.
        model->SetActive(false);
        renderer = model->AddComponent<engine::MeshRenderer>();
        renderer->materials = {Mat("Skin"), Mat("Eyes"), Mat("BodyNormal")};
        look = model->AddComponent<Characters::CharacterLook>();
        look->meshRenderer = renderer;
        look->type = Characters::CharType::BOY;
        look->_shop = shop;
        // The body material goes to slot 2 of the renderer, in line with the order of the
        // materials above.
        look->BODY_INDEX = 2;
        look->UseSharedMaterial = shared;
        // The face number is the index into these lists, so their order matters: SAD is 2 in both.
        // FIRE is 4, which exists among the faces but not among the bodies.
        for (const char* f : {"FaceNormal", "FaceHappy", "FaceSad", "FaceAngry", "FaceFire"}) look->faceMaterials.push_back(Mat(f));
        for (const char* b : {"BodyNormal", "BodyHappy", "BodySad", "BodyAngry"}) look->bodyMaterials.push_back(Mat(b));
        look->hats = {model->CreateChild("Cap"), model->CreateChild("Crown")};
        engine::Node* burst = model->CreateChild("Explode");
        burstCounter = burst->AddComponent<ShowCounter>();
        look->objExplode = burst;
        engine::Node* bubble = model->CreateChild("Bubble");
        emoji = bubble->AddComponent<Characters::Emoji>();
        emoji->_listEmoji = {Load<engine::Sprite>("characters/Emoji/Good")};
        emoji->isNewEmoji = false;
        look->_emoji = emoji;
        // Going live starts the look's setup, which applies the first face and, if there is a
        // shop, the chosen skin and hat.
        model->SetActive(true);
        return look;
    }
    ShopInfo* Shop() { return Load<ShopInfo>("characters/Shop"); }

    engine::MeshRenderer* renderer = nullptr;
    Characters::CharacterLook* look = nullptr;
    ShowCounter* burstCounter = nullptr;
    Characters::Emoji* emoji = nullptr;
};

TEST_F(CharacterLookTest, AFaceTakesItsBodyMaterialOnlyWhereThereIsOne) {
    Boy(nullptr);
    EXPECT_EQ(renderer->GetSharedMaterial(1), Mat("FaceNormal")) << "currentFace is shown when created";
    EXPECT_EQ(renderer->GetSharedMaterial(2), Mat("BodyNormal"));

    // SetFace returns the material it has put on the face, so the caller can go on to change it.
    EXPECT_EQ(look->SetFace(FaceID::SAD), Mat("FaceSad"));
    EXPECT_EQ(renderer->GetSharedMaterial(1), Mat("FaceSad"));
    EXPECT_EQ(renderer->GetSharedMaterial(2), Mat("BodySad"));

    EXPECT_EQ(look->SetFace(FaceID::FIRE), Mat("FaceFire"));
    EXPECT_EQ(renderer->GetSharedMaterial(1), Mat("FaceFire"));
    EXPECT_EQ(renderer->GetSharedMaterial(2), Mat("BodySad")) << "no fifth body material: the body stays";
    EXPECT_EQ(renderer->GetSharedMaterial(0), Mat("Skin"));

    // 7 is past the five faces, so the result is null and callers that use it have to check for
    // that.
    EXPECT_EQ(look->SetFace(static_cast<FaceID>(7)), nullptr);
    EXPECT_EQ(renderer->GetSharedMaterial(1), Mat("FaceFire")) << "a face past the list changes nothing";
}

TEST_F(CharacterLookTest, WithoutSharedMaterialsEachModelGetsItsOwnFaces) {
    Characters::CharacterLook* first = Boy(nullptr, false);
    Characters::CharacterLook* second = Boy(nullptr, false);
    EXPECT_NE(first->faceMaterials[2].Get(), second->faceMaterials[2].Get());
    EXPECT_NE(first->faceMaterials[2].Get(), Mat("FaceSad"));
    // The change goes to the returned material, which is this model's own copy. Had both models
    // shared one, the second would read 1 below.
    first->SetFace(FaceID::SAD)->SetFloat("_Amount", 1);
    EXPECT_EQ(second->faceMaterials[2]->GetFloat("_Amount"), 0) << "a change to one face stays on its model";
    // With sharing on, the list holds the loaded asset itself, so a change to it would show on
    // every model that uses it.
    EXPECT_EQ(Boy(nullptr, true)->faceMaterials[2].Get(), Mat("FaceSad"));
}

TEST_F(CharacterLookTest, FollowsTheShopWithABurstOnlyAfterSetup) {
    ShopInfo* shop = Shop();
    // The choices are stored before the model is built, because the look reads them during setup.
    shop->SellectChar(Tarvex::OfflineData(&world), 1);
    shop->SellectHat(Tarvex::OfflineData(&world), 1);
    Boy(shop);
    // By now setup is over. From here on a change of skin or hat is followed by the burst.
    EXPECT_FALSE(look->isSetup);
    EXPECT_FALSE(look->hats[0]->ActiveSelf());
    EXPECT_TRUE(look->hats[1]->ActiveSelf());
    // The skin's texture must be on all four body materials and not only on the one showing, or a
    // change of face would bring back the old skin.
    for (auto& body : look->bodyMaterials)
        EXPECT_EQ(body->GetTexture("_MainTex"), shop->ShopCharsList[1].bodyTextureBoy.Get()) << body->Path();
    EXPECT_EQ(burstCounter->shown, 1) << "shown once by the node becoming live, not replayed in setup";
    EXPECT_FALSE(emoji->isAnimation);

    // Writing the stored value alone changes nothing on the model. The look reads it again when
    // OnUpdateChatacterHat is called.
    Tarvex::OfflineData(&world).SetInt(ShopInfo::CURRENT_HAT, -1);  // the shop's "take the hat off"
    look->OnUpdateChatacterHat();
    EXPECT_FALSE(look->hats[0]->ActiveSelf());
    EXPECT_FALSE(look->hats[1]->ActiveSelf()) << "-1 is no hat";
    EXPECT_EQ(burstCounter->shown, 2);
    EXPECT_TRUE(emoji->isAnimation);

    // Moving from skin 1 to skin 0 has to clear the texture that the setup put on, so a null
    // texture is written like any other.
    shop->SellectChar(Tarvex::OfflineData(&world), 0);
    look->OnUpdateTheme();
    EXPECT_EQ(look->bodyMaterials[0]->GetTexture("_MainTex"), nullptr) << "the first skin has no texture";
    EXPECT_EQ(burstCounter->shown, 3);
}

TEST_F(CharacterLookTest, WithoutAShopSkinAndHatStayAsBuilt) {
    Boy(nullptr);
    // The hats are set to different states by hand, so that either a reset or a choice of hat
    // would show.
    look->hats[1]->SetActive(false);
    look->OnUpdateChatacterHat();
    EXPECT_TRUE(look->hats[0]->ActiveSelf());
    EXPECT_FALSE(look->hats[1]->ActiveSelf());
    // Still 1: without a shop the hat update ends before the burst, unlike the theme update below.
    EXPECT_EQ(burstCounter->shown, 1);
    look->OnUpdateTheme();
    EXPECT_EQ(burstCounter->shown, 2) << "a boy without a shop keeps his skin but still cheers";

    // For a model of type NONE the theme update does nothing, not even the burst, so the count
    // stays at 2.
    look->type = Characters::CharType::NONE;
    look->OnUpdateTheme();
    EXPECT_EQ(burstCounter->shown, 2);
}

TEST_F(CharacterLookTest, HeldObjectsGoToTheHandPoints) {
    Boy(nullptr);
    engine::Node* left = look->GetNode()->CreateChild("LeftHand");
    // The hand is at x = 1 and both objects at x = 5, so keeping the world position and keeping
    // the local one give different results.
    left->SetPosition({1, 0, 0});
    look->leftHandPoint = left;
    engine::Node* ball = scene->CreateNode("Ball");
    ball->SetPosition({5, 0, 0});
    engine::Node* bat = scene->CreateNode("Bat");
    bat->SetPosition({5, 0, 0});

    // True keeps the object where it is in the world, so the ball stays at 5. False keeps its
    // local position under the new parent, which puts the bat at 1 + 5 = 6.
    look->AttachedToLeftHand(ball, true);
    look->AttachedToLeftHand(bat, false);
    EXPECT_EQ(ball->Parent(), left);
    EXPECT_NEAR(ball->Position().x, 5, 1e-5f);
    EXPECT_NEAR(bat->Position().x, 6, 1e-5f);

    // rightHandPoint was not set, so the call must leave the ball under the left hand rather than
    // detach it.
    look->AttachedToRightHand(ball, true);
    EXPECT_EQ(ball->Parent(), left) << "no right hand point: the object stays";
    // A null object has to be accepted even though there is a hand point. The test passes if the
    // call returns.
    look->AttachedToLeftHand(nullptr, true);
}

}  // namespace
}  // namespace CharactersTest
