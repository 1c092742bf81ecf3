/*
 * Checks the UI components from two sides: as types that data files can name, through
 * TypeRegistry, and as live controls on nodes in a World. Controls report through events, so the
 * tests attach listeners and count or collect what arrives. Whether a control reacts depends on
 * its own flags, on its node being active and on the OpacityGroup components above it. Text typed
 * by the player reaches a field through InputSystem, and only while that field has the focus.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "support/ScratchFolder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextLabel.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRect.h"

#include "support/RegisteredTypes.h"
using namespace engine;

TEST(UiTypes, AreRegisteredWithTheirDataFieldsAndOperations) {
    // Each row holds the type's name, its data fields and the operations that data may call.
    const RegisteredType cases[] = {
        {"Canvas", {"referenceResolution", "matchHeight", "sortingOrder"}, {}},
        {"UIRect", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}, {"SetAnchoredPosition"}},
        {"Image", {"sprite", "color", "fillAmount", "fillMethod", "raycastTarget"}, {"SetFillAmount"}},
        {"TextLabel", {"text", "fontSize", "color", "alignment", "outline"}, {"SetText"}},
        {"Button", {"interactable", "onClick"}, {"Press", "SetInteractable"}},
        {"Toggle", {"interactable", "isOn", "onValueChanged"}, {"Toggle", "SetIsOn"}},
        {"OpacityGroup", {"alpha", "interactable", "blocksRaycasts"}, {"SetAlpha"}},
    };
    for (const RegisteredType& c : cases) ExpectRegistered(c);
    const TypeInfo* image = TypeRegistry::Get().Find("Image");
    // The sprite field must refer to an asset and not to something in the scene, and fillMethod
    // must carry the names of its four choices.
    EXPECT_EQ(image->FindField("sprite")->type->refTarget, RefTarget::ASSET);
    EXPECT_EQ(image->FindField("fillMethod")->type->enumNames->size(), 4u);
}

TEST(Button, PressInvokesOnClickOnlyWhileActiveAndInteractable) {
    World world;
    Node* canvas = world.CreateScene("UI")->CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    Node* view = canvas->CreateChild("View");
    auto* group = view->AddComponent<OpacityGroup>();
    // The button sits on a child of the group's node, so a lock has to reach it from above.
    auto* button = view->CreateChild("Play")->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&](const CallArg&) { ++clicks; });

    button->Press();
    EXPECT_EQ(clicks, 1);
    // Each condition is put back before the next one is tried, so every refused press has exactly
    // one cause.
    button->interactable = false;
    button->Press();
    button->interactable = true;
    group->interactable = false;
    button->Press();
    group->interactable = true;
    view->SetActive(false);
    button->Press();
    EXPECT_EQ(clicks, 1) << "not interactable, locked by its group, or inactive: no click";
    view->SetActive(true);
    TypeRegistry::Get().Find("Button")->FindOperation("Press")->invoke(button, {});
    EXPECT_EQ(clicks, 2) << "data calls Press like code does";
}

TEST(Toggle, NotifiesEveryChangeAndOnlyThePlayersFlipNeedsInteraction) {
    World world;
    auto* toggle = world.CreateScene("UI")->CreateNode("Sound")->AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](const CallArg& arg) { seen.push_back(std::get<bool>(arg)); });

    toggle->SetIsOn(true);
    toggle->SetIsOn(true);
    // Click flips the state, here from on to off, and so adds the false. The second SetIsOn(true)
    // before it added nothing.
    toggle->Click();
    EXPECT_EQ(seen, (std::vector<bool>{true, false})) << "setting the same state again says nothing";
    toggle->interactable = false;
    // The locked click changes nothing, so the state is still off and the next SetIsOn(true) is a
    // real change that gets reported.
    toggle->Click();
    toggle->SetIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true})) << "a locked toggle still shows a state set by code";
    EXPECT_TRUE(toggle->isOn);
}

TEST(OpacityGroup, AlphaMultipliesAndAnyGroupAboveCanLockOrHide) {
    World world;
    Node* view = world.CreateScene("UI")->CreateNode("View");
    auto* outer = view->AddComponent<OpacityGroup>();
    Node* panel = view->CreateChild("Panel");
    auto* inner = panel->AddComponent<OpacityGroup>();
    Node* label = panel->CreateChild("Label");
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);
    // Both groups lie above the label: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(OpacityGroup::EffectiveAlpha(*label), 0.25f);
    EXPECT_TRUE(OpacityGroup::AllowsHits(*label));

    outer->blocksRaycasts = false;
    EXPECT_FALSE(OpacityGroup::AllowsHits(*label));
    outer->blocksRaycasts = true;
    // A negative alpha is held to 0.
    inner->SetAlpha(-1);
    EXPECT_EQ(inner->alpha, 0);
    EXPECT_FALSE(OpacityGroup::AllowsHits(*label)) << "what cannot be seen cannot be touched";
    // Interaction is a separate question from hits: alpha 0 stops the hits, but neither group has
    // turned interactable off.
    EXPECT_TRUE(OpacityGroup::AllowsInteraction(*label));
    // The inner alpha is still 0, but a disabled group is left out of the product, so only the
    // outer 0.5 counts.
    inner->SetEnabled(false);
    EXPECT_TRUE(OpacityGroup::AllowsHits(*label)) << "a disabled group has no say";
    EXPECT_FLOAT_EQ(OpacityGroup::EffectiveAlpha(*label), 0.5f);
}

TEST(Sprite, LoadsWithOrWithoutItsImageFile) {
    ScratchFolder data;
    std::filesystem::create_directories(data.Path() / "ui");
    // These three letters are no real picture. Loading a sprite finds its image file without
    // decoding it.
    std::ofstream(data.Path() / "ui" / "coin.png") << "png";
    AssetStore store(data.Path());

    Sprite* coin = store.Load<Sprite>("ui/coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Path(), "ui/coin");
    EXPECT_EQ(std::filesystem::path(coin->ImageFile()), data.Path() / "ui" / "coin.png");
    // A sprite without a file still loads, so the caller has to look for an empty ImageFile rather
    // than a null pointer.
    Sprite* missing = store.Load<Sprite>("ui/gem");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->ImageFile().empty());
}

TEST(TextField, TakesTypedTextFromTheKeyboardItHasAndSubmitsIt) {
    World world;
    auto* input = world.AddSystem(std::make_unique<InputSystem>(world));
    Node* canvas = world.CreateScene("UI")->CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    Node* node = canvas->CreateChild("Line");
    auto* label = node->AddComponent<TextLabel>();
    auto* field = node->AddComponent<TextField>();
    field->placeholder = "help";
    field->maxLength = 5;
    field->SetText("");
    std::vector<std::string> submitted;
    field->onSubmit.AddListener([&](const CallArg& arg) { submitted.push_back(std::get<std::string>(arg)); });
    world.Tick(0.01f);
    EXPECT_EQ(label->text, "help") << "the placeholder while empty";

    // Text typed while no field has the focus is lost. It must not be delivered later, when the
    // field gets the focus below.
    input->TextTyped("lost");
    world.Tick(0.01f);
    EXPECT_EQ(field->text, "") << "nobody has the keyboard";
    input->Focus(field);
    input->TextTyped("gö\tto");   // a control character is dropped
    // "göto" is four characters, so the emoji is the fifth and "xyz" no longer fits. The limit
    // counts characters and not bytes, of which there are nine by then in UTF-8.
    input->TextTyped("😀xyz");    // one character, then the length limit
    world.Tick(0.01f);
    EXPECT_EQ(field->text, "göto😀");
    // The caret is added only to the label while the field has the focus. It never becomes part of
    // the field's own text.
    EXPECT_EQ(label->text, "göto😀" + std::string(TextField::CARET));
    // The two backspaces take the emoji and the "o". The keys act in the order they came, so the
    // submit sees "göt".
    input->EditKeyPressed(EditKey::BACKSPACE);
    input->EditKeyPressed(EditKey::BACKSPACE);
    input->EditKeyPressed(EditKey::SUBMIT);
    world.Tick(0.01f);
    EXPECT_EQ(submitted, (std::vector<std::string>{"göt"})) << "backspace takes whole characters";
    // Losing the focus removes the caret at once, without waiting for another tick.
    input->Focus(nullptr);
    EXPECT_FALSE(field->HasFocus());
    EXPECT_EQ(label->text, "göt");
}
