/*
 * Checks the line of text a reward item shows: prefix, count and tail joined as they stand, and an
 * exception when there is no live text to write to.
 */
#include "velmora/Core/UI/UIRewardItemChildController.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIText.h"

namespace {

using velmora::UIRewardItemChildController;

class UIRewardItemChildControllerTest : public testing::Test {
protected:
    engine::World world;
};

TEST_F(UIRewardItemChildControllerTest, UpdateTxtJoinsPrefixCountAndTail) {
    struct Case {
        const char* Prefix;
        std::int32_t Count;
        const char* Tail;
        const char* Expected;
    };
    // A negative count keeps its sign even after a "+" prefix. The smallest 32-bit value has no
    // positive counterpart, so code that negated it to print the digits would overflow.
    const Case cases[] = {
        {"x", 25, "", "x25"},
        {"", 0, "", "0"},
        {"+", -3, " coins", "+-3 coins"},
        {"", std::numeric_limits<std::int32_t>::min(), "", "-2147483648"},
        {"{0}", 7, "%d", "{0}7%d"},  // authored texts are taken literally
    };
    auto& go = engine::GameObject::Create("line");
    auto& text = go.AddComponent<engine::Text>();
    auto& child = go.AddComponent<UIRewardItemChildController>();
    child.SetCountTxt(&text);
    // One child serves all the cases, so each update has to replace the earlier text, not add to
    // it.
    for (const Case& c : cases) {
        child.SetPrefix(c.Prefix);
        child.SetTailfix(c.Tail);
        child.UpdateTxt(c.Count);
        EXPECT_EQ(text.GetText(), c.Expected);
    }
}

TEST_F(UIRewardItemChildControllerTest, WithoutItsTextUpdateTxtFailsLoudly) {
    auto& go = engine::GameObject::Create("line");
    auto& child = go.AddComponent<UIRewardItemChildController>();
    EXPECT_THROW(child.UpdateTxt(1), engine::MissingReferenceError);

    auto& text = engine::GameObject::Create("label").AddComponent<engine::Text>();
    child.SetCountTxt(&text);
    // The reference was set but its object is gone, which must raise the same error as a reference
    // never set.
    world.DestroyImmediate(text.GetGameObject());
    EXPECT_THROW(child.UpdateTxt(1), engine::MissingReferenceError);
}

}  // namespace
