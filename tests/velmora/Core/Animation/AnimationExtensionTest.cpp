/*
 * Exercises the helpers that list an animator's parameters by kind and clear or force its
 * triggers. Every test starts from one animator with three triggers and a bool already set, so a
 * reset that does too little or too much shows up. SetTriggers reads the state back through
 * GetParameters, so the reset and force tests also rest on that listing being right.
 */
#include "velmora/Core/Animation/AnimationExtension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using velmora::AnimationExtension;

namespace {

class AnimationExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        animator = &engine::GameObject::Create("npc").AddComponent<engine::Animator>();
        // The kinds are interleaved on purpose for the listing: a filter has to skip Walking and
        // Speed and still keep Happy, Cry, Kiss in this order.
        animator->AddParameter("Happy", engine::AnimatorParameterType::Trigger);
        animator->AddParameter("Walking", engine::AnimatorParameterType::Bool);
        animator->AddParameter("Cry", engine::AnimatorParameterType::Trigger);
        animator->AddParameter("Speed", engine::AnimatorParameterType::Float);
        animator->AddParameter("Kiss", engine::AnimatorParameterType::Trigger);
        for (const char* t : {"Happy", "Cry", "Kiss"}) animator->SetTrigger(t);
        animator->SetBool("Walking", true);
    }
    // Names the triggers that are set at this moment, in parameter order, so tests can compare the
    // whole list and not just one name.
    std::vector<std::string> SetTriggers() const {
        std::vector<std::string> out;
        for (const auto& p :
             AnimationExtension::GetParameters(*animator, engine::AnimatorParameterType::Trigger))
            if (animator->IsTriggerSet(p.Name)) out.push_back(p.Name);
        return out;
    }
    engine::World world;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimationExtensionTest, GetParametersListsOneKindInParameterOrder) {
    std::vector<std::string> triggers;
    for (const auto& p : AnimationExtension::GetParameters(*animator, engine::AnimatorParameterType::Trigger))
        triggers.push_back(p.Name);
    EXPECT_EQ((std::vector<std::string>{"Happy", "Cry", "Kiss"}), triggers);
    const auto floats = AnimationExtension::GetParameters(*animator, engine::AnimatorParameterType::Float);
    ASSERT_EQ(1u, floats.size());
    EXPECT_EQ("Speed", floats[0].Name);
    EXPECT_TRUE(AnimationExtension::GetParameters(*animator, engine::AnimatorParameterType::Int).empty());
}

TEST_F(AnimationExtensionTest, ResetAllTriggerSparesTheIgnoredNamesAndOtherKinds) {
    AnimationExtension::ResetAllTrigger(*animator, {"Cry"});
    EXPECT_EQ((std::vector<std::string>{"Cry"}), SetTriggers());
    EXPECT_TRUE(animator->GetBool("Walking"));
    // Without an ignore list even Cry, spared by the call above, is cleared.
    AnimationExtension::ResetAllTrigger(*animator);
    EXPECT_TRUE(SetTriggers().empty());
}

TEST_F(AnimationExtensionTest, ForceSetTriggerLeavesExactlyTheNamedTriggerSetAndWritesNothing) {
    engine::LogCapture log;
    AnimationExtension::ForceSetTrigger(*animator, "Cry");
    EXPECT_EQ((std::vector<std::string>{"Cry"}), SetTriggers());
    // Cry is still set from the call before, so this shows that forcing a trigger clears the
    // others first.
    AnimationExtension::ForceSetTrigger(*animator, "Happy");
    EXPECT_EQ((std::vector<std::string>{"Happy"}), SetTriggers());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AnimationExtensionTest, ForceSetTriggerOfAnUndeclaredNameResetsAllAndWarns) {
    engine::LogCapture log;
    AnimationExtension::ForceSetTrigger(*animator, "Dance");
    // The reset happens although the name is unknown, so a misspelt name still costs the caller
    // its pending triggers.
    EXPECT_TRUE(SetTriggers().empty());
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "Parameter 'Dance' does not exist."));
}

}  // namespace
