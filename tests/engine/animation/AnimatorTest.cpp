/*
 * Checks how an Animator keeps named parameters: declaration order, start values, access by name
 * or by hash, and the response to bad names. The fixture cases start from the same five
 * parameters, built by MakeAnimator in a fresh World, then change them and read them back. The
 * hash case calls a static function and needs no fixture.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    // The order of these calls is part of the tests: one compares the full sequence, and the
    // redeclaration test expects Speed at index 2.
    Animator& MakeAnimator() {
        Animator& a = GameObject::Create("model").AddComponent<Animator>();
        a.AddParameter("Walk", AnimatorParameterType::Trigger);
        a.AddParameter("IsSad", AnimatorParameterType::Bool);
        a.AddParameter("Speed", AnimatorParameterType::Float);
        a.AddParameter("Pose", AnimatorParameterType::Int);
        a.AddParameter("Kiss", AnimatorParameterType::Trigger);
        return a;
    }
    // Built before a test body runs MakeAnimator and destroyed after it. GoogleTest makes a new
    // fixture per test, so no values carry over.
    World world;
};

TEST_F(AnimatorTest, ParametersAreListedInDeclarationOrderWithTheirHashes) {
    Animator& a = MakeAnimator();
    std::vector<std::string> names;
    std::vector<AnimatorParameterType> types;
    for (const auto& p : a.Parameters()) {
        names.push_back(p.Name);
        types.push_back(p.Type);
        EXPECT_EQ(Animator::StringToHash(p.Name), p.NameHash);
    }
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ((std::vector<std::string>{"Walk", "IsSad", "Speed", "Pose", "Kiss"}), names);
    EXPECT_EQ((std::vector<AnimatorParameterType>{AnimatorParameterType::Trigger, AnimatorParameterType::Bool,
                                                  AnimatorParameterType::Float, AnimatorParameterType::Int,
                                                  AnimatorParameterType::Trigger}),
              types);
}

TEST_F(AnimatorTest, NewParametersStartAtRest) {
    Animator& a = MakeAnimator();
    EXPECT_FALSE(a.IsTriggerSet("Walk"));
    EXPECT_FALSE(a.GetBool("IsSad"));
    EXPECT_EQ(0.0f, a.GetFloat("Speed"));
    EXPECT_EQ(0, a.GetInteger("Pose"));
}

TEST_F(AnimatorTest, TriggerStaysSetUntilReset) {
    Animator& a = MakeAnimator();
    a.SetTrigger("Walk");
    world.Step(0.1);
    world.Step(0.1);
    EXPECT_TRUE(a.IsTriggerSet("Walk"));
    EXPECT_FALSE(a.IsTriggerSet("Kiss"));
    a.ResetTrigger("Walk");
    EXPECT_FALSE(a.IsTriggerSet("Walk"));
}

TEST_F(AnimatorTest, ValuesAreReachedByNameAndByHash) {
    Animator& a = MakeAnimator();
    a.SetBool("IsSad", true);
    // Writing by hash and reading by name, or the reverse, proves that both routes reach the same
    // stored value.
    a.SetFloat(Animator::StringToHash("Speed"), 2.5f);
    a.SetInteger("Pose", -7);
    a.SetTrigger(Animator::StringToHash("Kiss"));
    EXPECT_TRUE(a.GetBool(Animator::StringToHash("IsSad")));
    EXPECT_EQ(2.5f, a.GetFloat("Speed"));
    EXPECT_EQ(-7, a.GetInteger(Animator::StringToHash("Pose")));
    EXPECT_TRUE(a.IsTriggerSet("Kiss"));
    a.ResetTrigger(Animator::StringToHash("Kiss"));
    EXPECT_FALSE(a.IsTriggerSet("Kiss"));
}

TEST_F(AnimatorTest, UndeclaredOrWrongKindParameterWarnsAndChangesNothing) {
    Animator& a = MakeAnimator();
    // Starts after MakeAnimator, so the count at the end covers the calls below and not the setup.
    LogCapture log;
    a.SetTrigger("Jump");
    EXPECT_TRUE(log.Contains(LogKind::Warning, "Parameter 'Jump' does not exist."));
    // A name of another kind is not a trigger: same warning, the bool keeps its value.
    a.SetTrigger("IsSad");
    EXPECT_TRUE(log.Contains(LogKind::Warning, "Parameter 'IsSad' does not exist."));
    EXPECT_FALSE(a.GetBool("IsSad"));
    // Pose holds 0 anyway, so this value alone cannot show a refused read; the warning count does.
    EXPECT_EQ(0.0f, a.GetFloat("Pose"));
    // A bare hash has no name to print, so the warning quotes the number in decimal.
    const int unknown = Animator::StringToHash("Nope");
    a.SetInteger(unknown, 3);
    EXPECT_TRUE(
        log.Contains(LogKind::Warning, "Parameter '" + std::to_string(unknown) + "' does not exist."));
    // The four come from Jump, IsSad used as a trigger, Pose read as a float, and the unknown
    // hash. Reading IsSad as a bool is valid and adds none.
    EXPECT_EQ(4u, log.Count(LogKind::Warning));
    EXPECT_EQ(0, a.GetInteger("Pose"));
}

TEST_F(AnimatorTest, RedeclaringANameIsRefused) {
    Animator& a = MakeAnimator();
    EXPECT_THROW(a.AddParameter("Speed", AnimatorParameterType::Bool), ArgumentError);
    // The throw must leave the list as it was: no sixth entry, and Speed still a Float.
    EXPECT_EQ(5u, a.ParameterCount());
    EXPECT_EQ(AnimatorParameterType::Float, a.Parameters()[2].Type);
}

TEST(AnimatorHashTest, HashIsStableAndTellsNamesApart) {
    // Pinned: saved data and authored ids may carry hashes.
    EXPECT_EQ(static_cast<int>(2166136261u), Animator::StringToHash(""));
    // The literal is above the int range, so the cast gives the negative value that the signed
    // hash has.
    EXPECT_EQ(static_cast<int>(0xE40C292Cu), Animator::StringToHash("a"));
    EXPECT_NE(Animator::StringToHash("Walk"), Animator::StringToHash("walk"));
}

}  // namespace
}  // namespace engine
