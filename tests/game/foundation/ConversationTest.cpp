/*
 * Steps the engine frame by frame to time speech bubbles and the timetable that drives them.
 * MakeMovie builds an inactive object whose Conversation uses the same boxes the test holds, and
 * activating it starts the timetable. The Conversation picks the line and its bubble; the
 * DialogueBox then runs the fade through `per` and `state`. Tests wait with FramesUntil for one of
 * these to reach a value, then compare frame counts, game time, alphas and text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/Conversation.h"
#include "game/foundation/DialogueBox.h"
#include "game/support/FlowFixture.h"

namespace {

using State = DialogueBox::STATE;

// `boxes` grows with each MakeMovie call, and the dialogues refer to bubbles by their place in it,
// so a test makes one movie.
class ConversationTest : public gametest::FlowFixture {
protected:
    // A movie with two bubbles and the given lines, inactive until Play().
    Conversation* MakeMovie(std::vector<Dialogue> lines, float startTime = 1.0f)
    {
        movie = engine::GameObject::Create("Movie");
        // Kept inactive so that the lines, boxes and start time set below are in place before the
        // conversation begins.
        movie->SetActive(false);
        for (int i = 0; i < 2; ++i) {
            boxes.push_back(MakeBox(movie, "Bubble" + std::to_string(i + 1)));
        }
        auto* conversation = movie->AddComponent<Conversation>();
        conversation->dialogues = std::move(lines);
        conversation->dialogueBoxes = boxes;
        conversation->startTime = startTime;
        return conversation;
    }
    static DialogueBox* MakeBox(engine::GameObject* parent, const std::string& name)
    {
        engine::GameObject* b = engine::GameObject::Create(name, parent);
        // SpriteAlpha reads the box's `sprite`, which is not assigned here, so DialogueBox has to
        // pick up this renderer by itself. The label is handed over through `textMesh`.
        b->AddComponent<engine::SpriteRenderer>("white");
        auto* label = engine::GameObject::Create("Text", b)->AddComponent<engine::TextLabel>("scene text");
        auto* box = b->AddComponent<DialogueBox>();
        box->textMesh = label;
        return box;
    }
    // Frames until the condition holds (or `limit` frames have run, then -1).
    int FramesUntil(const std::function<bool()>& condition, int limit = 2000)
    {
        // Steps first and checks afterwards, so the smallest answer is 1 even if the condition
        // already held. Calls in a row count on from where the last one stopped.
        for (int frames = 1; frames <= limit; ++frames) {
            engine->Step();
            if (condition()) {
                return frames;
            }
        }
        return -1;
    }
    static float SpriteAlpha(DialogueBox* box) { return box->sprite->color.a; }
    static float TextAlpha(DialogueBox* box) { return box->textMesh->color.a; }

    engine::GameObject* movie = nullptr;
    std::vector<DialogueBox*> boxes;
};

TEST_F(ConversationTest, BubblesStartInvisibleAndFadeInFourteenFramesAndSwapTextInTwentyPlusTwenty)
{
    // An empty timetable leaves the bubbles to be driven by hand.
    MakeMovie({});
    movie->SetActive(true);
    DialogueBox* box = boxes[0];
    EXPECT_EQ(SpriteAlpha(box), 0.0f);
    EXPECT_EQ(TextAlpha(box), 0.0f);
    EXPECT_TRUE(box->IsFadeFinished());

    box->Show();
    // Comparing with == works because the fade ends on exactly 1; a step that overshot would never
    // match.
    EXPECT_EQ(FramesUntil([box] { return box->per == 1.0f; }), 14);
    EXPECT_TRUE(box->IsFadeFinished());
    EXPECT_EQ(SpriteAlpha(box), 1.0f);
    EXPECT_EQ(box->textMesh->color.r, 0.0f); // black text on the white bubble

    box->SetText("old");
    // One call runs both halves: the old text fades out, the string is swapped when `per` reaches
    // 0, and the new text fades in.
    box->ChangeText("new");
    EXPECT_EQ(FramesUntil([box] { return box->per == 0.0f; }), 20);
    EXPECT_EQ(box->textMesh->text, "new");
    EXPECT_EQ(SpriteAlpha(box), 1.0f) << "the bubble stays while its text swaps";
    EXPECT_EQ(FramesUntil([box] { return box->IsFadeFinished(); }), 20);
    EXPECT_EQ(TextAlpha(box), 1.0f);

    box->Hide();
    EXPECT_EQ(FramesUntil([box] { return box->per == 0.0f; }), 14);
    EXPECT_EQ(SpriteAlpha(box), 0.0f);
    EXPECT_TRUE(box->IsFadeFinished());
}

TEST_F(ConversationTest, TimetableShowsLinesInTurnWithTheirExtraDelaysAndLeavesTheLastOne)
{
    Conversation* conversation = MakeMovie({{1, "one", 0}, {1, "two", 1.5f}, {2, "three", 0}});
    movie->SetActive(true);
    DialogueBox* first = boxes[0];
    DialogueBox* second = boxes[1];
    // A timeout gives -1, which is far from any expected time and so fails the comparison.
    auto at = [this](const std::function<bool()>& condition) {
        return FramesUntil(condition) >= 0 ? engine::Time::GameTime() : -1.0f;
    };
    // Each line waits its time; a wait ends on the first frame that reaches it.
    constexpr float FRAME = 1.0f / 60.0f;
    // A line stays three seconds plus its extra: 1.0, then 1.0 + 3 = 4.0, then 4.0 + 3 + 1.5 =
    // 8.5. Each wait can run over by part of a frame, so the tolerance grows down the list.
    EXPECT_NEAR(at([first] { return first->state == State::SHOW; }), 1.0f, 2 * FRAME);
    EXPECT_EQ(first->textMesh->text, "one");
    EXPECT_EQ(conversation->actDialog, 0);

    // Same bubble: the text swaps, the bubble stays.
    EXPECT_NEAR(at([first] { return first->state == State::TEXT_CHANGE; }), 4.0f, 3 * FRAME);
    EXPECT_EQ(conversation->actDialog, 1);
    EXPECT_EQ(conversation->extraDelay, 1.5f);
    EXPECT_EQ(second->state, State::IDDLE);
    EXPECT_EQ(SpriteAlpha(second), 0.0f);

    // The 1.5 s extra keeps line two for 4.5 s; then bubble two fades in as bubble one fades out.
    EXPECT_NEAR(at([second] { return second->state == State::SHOW; }), 8.5f, 4 * FRAME);
    EXPECT_EQ(first->state, State::HIDE);
    EXPECT_EQ(second->textMesh->text, "three");
    EXPECT_EQ(conversation->actDialog, 2);

    // After the last line's time the routine ends and the line stays on screen.
    for (int i = 0; i < 600; ++i) {
        engine->Step();
    }
    // An index equal to the number of lines marks the end. The 600 frames are ten seconds, well
    // past the last line's three.
    EXPECT_EQ(conversation->actDialog, 3);
    EXPECT_EQ(SpriteAlpha(second), 1.0f);
    EXPECT_EQ(second->textMesh->text, "three");
    EXPECT_EQ(SpriteAlpha(first), 0.0f);
}

TEST_F(ConversationTest, StartTimeZeroShowsTheFirstLineAtOnceWithoutAFade)
{
    MakeMovie({{2, "at once", 0}}, 0.0f);
    movie->SetActive(true);
    // Bubble numbers in the lines start at 1, so line bubble 2 is boxes[1].
    DialogueBox* box = boxes[1];
    // The first frame that shows anything shows it whole.
    ASSERT_GT(FramesUntil([box] { return box->per > 0.0f; }, 3), 0);
    EXPECT_EQ(box->per, 1.0f);
    EXPECT_EQ(box->state, State::IDDLE);
    EXPECT_EQ(SpriteAlpha(box), 1.0f);
    EXPECT_EQ(box->textMesh->text, "at once");
}

TEST_F(ConversationTest, ALineNamingAMissingBubbleIsSkippedWithAnErrorLine)
{
    Conversation* conversation = MakeMovie({{3, "nowhere", 0}, {1, "here", 0}}, 0.0f);
    movie->SetActive(true);
    engine->RunFrames(200);
    // The skipped line still uses up its time. 200 frames are 3.33 s, so line two came on at 3 s
    // and had 20 frames, enough for its 14-frame fade.
    EXPECT_EQ(conversation->actDialog, 1);
    EXPECT_EQ(boxes[0]->textMesh->text, "here");
    EXPECT_EQ(boxes[0]->per, 1.0f);
}

} // namespace
