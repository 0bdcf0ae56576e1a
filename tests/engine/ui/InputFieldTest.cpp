/*
 * Checks the text rules of InputField: which edits reach the value-changed and end-edit events,
 * how the byte limit cuts text, and when input is ignored. SetUp subscribes one recorder to each
 * event, so the tests compare both the final text and the exact notifications.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        field.OnValueChanged().Add([this](const std::string& t) { changes.push_back(t); });
        field.OnEndEdit().Add([this](const std::string& t) { ends.push_back(t); });
    }
    // Members are constructed in order, so the world exists before the field's object is created
    // and outlives the vectors.
    World world;
    InputField& field = GameObject::Create("field").AddComponent<InputField>();
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypingAppendsAndNotifiesOncePerCallAndSubmitEndsTheEdit) {
    field.Type("1");
    field.Type("23");
    // Typing nothing adds no entry, so three calls leave two notifications.
    field.Type("");
    EXPECT_EQ(field.Text(), "123");
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "123"}));
    field.Submit();
    EXPECT_EQ(ends, (std::vector<std::string>{"123"}));
}

TEST_F(InputFieldTest, SetTextNotifiesOnlyRealChangesAndWithoutNotifyStaysSilent) {
    field.SetText("7");
    field.SetText("7");
    field.SetTextWithoutNotify("8");
    EXPECT_EQ(field.Text(), "8");
    EXPECT_EQ(changes, (std::vector<std::string>{"7"}));
    EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldTest, TheCharacterLimitCutsTypedTextWithoutSplittingACharacter) {
    field.SetCharacterLimit(3);
    field.Type("12345");
    EXPECT_EQ(field.Text(), "123");
    field.SetText("a\xC3\xA9");  // "a" and a two-byte "é": three bytes, kept whole
    EXPECT_EQ(field.Text(), "a\xC3\xA9");
    // "ab" plus the two-byte character is four bytes; a plain cut at three would leave half of it.
    field.SetText("ab\xC3\xA9");  // the limit falls inside "é": it goes whole
    EXPECT_EQ(field.Text(), "ab");
    // Lowering the limit also trims text already held.
    field.SetCharacterLimit(1);
    EXPECT_EQ(field.Text(), "a");
}

TEST_F(InputFieldTest, AFieldThatIsDisabledOrInactiveTakesNoTypingNorSubmit) {
    field.SetEnabled(false);
    field.Type("1");
    field.Submit();
    // Enabled again first, so that only the inactive object can block the second attempt.
    field.SetEnabled(true);
    field.GetGameObject().SetActive(false);
    field.Type("2");
    field.Submit();
    EXPECT_EQ(field.Text(), "");
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(ends.empty());
    field.GetGameObject().SetActive(true);
    field.Type("3");
    EXPECT_EQ(field.Text(), "3");
}

}  // namespace
