// Emoji bubbles (random moods, one bubble at a time) and the fixed-list EmojiHandler.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CharacterFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"
#include "framework/characters/Emoji.h"
#include "framework/characters/EmojiHandler.h"

namespace CharactersTest {
namespace {

class EmojiTest : public CharacterFixture {
protected:
    void SetUp() override {
        engine::Node* node = scene->CreateNode("Bubble");
        renderer = node->AddComponent<engine::SpriteRenderer>();
        animator = BubbleAnimator(node);
        emoji = node->AddComponent<Characters::Emoji>();
        emoji->_sprireRender = renderer;
        emoji->_animEmoji = animator;
        // The position in this list is the index SetEmoji takes. Six pictures make 0 to 5 valid,
        // and Sick at index 1 is what SICK is expected to show.
        for (const char* name : {"Good", "Sick", "Angry", "Scare", "Happy", "Cool"})
            emoji->_listEmoji.push_back(Picture(name));
        emoji->_listAngry = {Picture("Furious"), Picture("Grumpy")};
        emoji->_listHappy = {Picture("Love")};
        world.Tick(FRAME);
    }
    engine::Sprite* Picture(const std::string& name) { return Load<engine::Sprite>("characters/Emoji/" + name); }
    std::string Shown() const {
        // One arm of the conditional is a temporary, so the result is a temporary too, and binding
        // it to a const reference keeps it alive until the function returns.
        const std::string& path = renderer->sprite ? renderer->sprite->Path() : std::string();
        // Keeps what follows the last slash: "characters/Emoji/Sick" gives "Sick". Without a
        // slash, npos + 1 wraps to 0 and the whole string is kept, so an empty path gives an empty
        // name.
        return path.substr(path.find_last_of('/') + 1);
    }
    // The pictures `request` shows over many bubbles, each ended by its animation.
    template <class Request>
    std::set<std::string> Draws(Request request) {
        std::set<std::string> seen;
        // Enough draws to see every picture: if eight are drawn evenly, the chance of missing a
        // given one is (7/8)^200, far below one in a billion.
        for (int i = 0; i < 200; ++i) {
            (emoji->*request)();
            seen.insert(Shown());
            // Ends the bubble by hand. Without this the bubble would still be showing and the next
            // request would be ignored, so the set would never grow past one picture.
            emoji->OnAnimationDone();
        }
        return seen;
    }

    engine::SpriteRenderer* renderer = nullptr;
    engine::Animator* animator = nullptr;
    Characters::Emoji* emoji = nullptr;
};

TEST_F(EmojiTest, ABubbleShowsUntilItsAnimationEndsAndIgnoresRequestsMeanwhile) {
    emoji->SetEmoji(Characters::EMOJISTATUS::SICK);
    world.Tick(FRAME);
    EXPECT_EQ(Shown(), "Sick");
    EXPECT_EQ(animator->CurrentStateName(), "Shown");
    EXPECT_TRUE(emoji->isAnimation);

    emoji->OnRandomHappy();
    emoji->SetEmoji(Characters::EMOJISTATUS::ANGRY);
    EXPECT_EQ(Shown(), "Sick") << "requests while a bubble shows are ignored";

    Run(0.5f);
    EXPECT_FALSE(emoji->isAnimation) << "the animation's end event frees the bubble";
    emoji->OnRandomHappy();
    // None of the happy pictures is Sick, so this holds whichever one is drawn.
    EXPECT_NE(Shown(), "Sick");

    // Frees the bubble first, so that the two calls below are refused for their index and not
    // because a bubble is still showing.
    emoji->OnAnimationDone();
    emoji->SetEmoji(-1);
    emoji->SetEmoji(6);
    EXPECT_FALSE(emoji->isAnimation) << "an index outside the list shows nothing";
}

TEST_F(EmojiTest, RandomMoodsDrawFromTheirPictures) {
    const std::set<std::string> happy = Draws(&Characters::Emoji::OnRandomHappy);
    // Two pictures come from the common list and Love comes from _listHappy.
    EXPECT_EQ(happy, (std::set<std::string>{"Good", "Happy", "Love"}));
    const std::set<std::string> angry = Draws(&Characters::Emoji::OnRandomAngry);
    EXPECT_EQ(angry, (std::set<std::string>{"Angry", "Sick", "Scare", "Furious", "Grumpy"}));
    const std::set<std::string> any = Draws(&Characters::Emoji::OnRandomEmoji);
    // The general draw takes in the common list and _listAngry but not _listHappy, which is why
    // Love is absent.
    EXPECT_EQ(any, (std::set<std::string>{"Good", "Sick", "Angry", "Scare", "Happy", "Cool", "Furious", "Grumpy"}));

    // With the flag off, the draws leave out the two extra lists and use the common one alone.
    emoji->isNewEmoji = false;
    EXPECT_EQ(Draws(&Characters::Emoji::OnRandomHappy), (std::set<std::string>{"Good", "Happy"}));
    EXPECT_EQ(Draws(&Characters::Emoji::OnRandomAngry), (std::set<std::string>{"Angry", "Sick", "Scare"}));
    EXPECT_EQ(Draws(&Characters::Emoji::OnRandomEmoji).count("Furious"), 0u);
}

TEST_F(CharacterFixture, EmojiHandlerShowsOnlyIndexesInItsList) {
    engine::Node* node = scene->CreateNode("Bubble");
    auto* renderer = node->AddComponent<engine::SpriteRenderer>();
    auto* handler = node->AddComponent<Characters::EmojiHandler>();
    handler->spriteRenderer = renderer;
    handler->animator = BubbleAnimator(node);
    handler->sprites = {Load<engine::Sprite>("characters/Emoji/Love"), Load<engine::Sprite>("characters/Emoji/Happy")};
    world.Tick(FRAME);

    // The list holds two sprites, so -1 lies before it, 2 is the first index past its end and 5 is
    // well beyond. The tick that follows gives a wrongly set trigger time to show in the animator.
    for (int index : {-1, 2, 5}) handler->TriggerEmoji(index);
    world.Tick(FRAME);
    EXPECT_EQ(renderer->sprite.Get(), nullptr);
    EXPECT_EQ(handler->animator->CurrentStateName(), "Hidden");

    // HAPPY is index 1 and IN_LOVE index 0, so the sprites above must be listed in that order.
    handler->TriggerEmoji(Characters::EMOJI::HAPPY);
    world.Tick(FRAME);
    EXPECT_EQ(renderer->sprite.Get(), handler->sprites[1].Get());
    EXPECT_EQ(handler->animator->CurrentStateName(), "Shown");

    // Hidden when its animation is over, and shown again by the next picture.
    handler->Hide();
    EXPECT_FALSE(renderer->Enabled());
    // No frame passes before the checks, so the trigger itself has to switch the renderer back on.
    handler->TriggerEmoji(Characters::EMOJI::IN_LOVE);
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_EQ(renderer->sprite.Get(), handler->sprites[0].Get());
}

}  // namespace
}  // namespace CharactersTest
