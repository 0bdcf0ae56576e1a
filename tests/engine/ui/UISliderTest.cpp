/*
 * Checks that a Slider keeps its value within its bounds and notifies only when the value really
 * changes, whether through a new value or a moved bound.
 */
#include "engine/ui/UISlider.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class UISliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        slider.OnValueChanged().Add([this](float v) { changes.push_back(v); });
    }
    World world;
    Slider& slider = GameObject::Create("slider").AddComponent<Slider>();
    std::vector<float> changes;
};

TEST_F(UISliderTest, ValueIsClampedAndOnlyRealChangesNotify) {
    slider.SetMaxValue(100);
    slider.SetValue(50);
    slider.SetValue(50);
    slider.SetValue(150);
    slider.SetValue(-3);
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    // The repeated 50 and the NaN add nothing, while 150 and -3 are recorded as clamped, 100 and
    // 0.
    EXPECT_EQ(changes, (std::vector<float>{50, 100, 0}));
    slider.SetValueWithoutNotify(30);
    EXPECT_EQ(slider.Value(), 30);
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(UISliderTest, MovingABoundReclampsTheValueAndNotifies) {
    slider.SetMaxValue(100);
    slider.SetValue(80);
    changes.clear();
    // The value 80 no longer fits, so it drops to 60 and listeners hear of it.
    slider.SetMaxValue(60);
    EXPECT_EQ(slider.Value(), 60);
    EXPECT_EQ(changes, (std::vector<float>{60}));
    slider.SetMinValue(10);  // 60 stays
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(UISliderTest, NormalizedValueMapsOntoTheRange) {
    slider.SetMinValue(0);
    slider.SetMaxValue(80);
    slider.SetNormalizedValue(0.5f);
    EXPECT_EQ(slider.Value(), 40);
    EXPECT_EQ(slider.NormalizedValue(), 0.5f);
    // Clamped to 1, which is the maximum.
    slider.SetNormalizedValue(2);
    EXPECT_EQ(slider.Value(), 80);
    // Both bounds are now 0; the normalised value is defined as 0 there instead of dividing by an
    // empty range.
    slider.SetMaxValue(0);
    EXPECT_EQ(slider.NormalizedValue(), 0);
}

}  // namespace
