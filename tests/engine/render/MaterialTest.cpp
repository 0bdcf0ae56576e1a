/*
 * Checks a material's named float properties: reading them from JSON, setting and getting them,
 * and refusing unknown names, non-finite values and JSON of the wrong shape.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/data/DataAsset.h"
#include "engine/data/Json.h"
#include "engine/render/Texture.h"

namespace {

TEST(MaterialTest, AnAuthoredFloatPropertyIsSetAndRead) {
    engine::Material material;
    material.ReadFields(nlohmann::ordered_json::parse(R"({"floats": {"_Rotation": 12.5}})"));
    float value = -1;
    ASSERT_TRUE(material.GetFloat("_Rotation", value));
    EXPECT_FLOAT_EQ(value, 12.5f);
    EXPECT_TRUE(material.SetFloat("_Rotation", 270));
    ASSERT_TRUE(material.GetFloat("_Rotation", value));
    EXPECT_FLOAT_EQ(value, 270);
}

TEST(MaterialTest, AMisspeltNameOrANonFiniteValueChangesNothing) {
    engine::Material material;
    material.AddFloat("_Rotation", 5);
    // Names are case-sensitive, and setting an unknown one fails instead of adding it.
    EXPECT_FALSE(material.SetFloat("_rotation", 1));
    EXPECT_FALSE(material.SetFloat("_Rotation", std::numeric_limits<float>::quiet_NaN()));
    float value = -1;
    EXPECT_FALSE(material.GetFloat("_rotation", value));
    // A failed read leaves the caller's variable as it was.
    EXPECT_FLOAT_EQ(value, -1);
    ASSERT_TRUE(material.GetFloat("_Rotation", value));
    EXPECT_FLOAT_EQ(value, 5);
}

TEST(MaterialTest, FloatsThatAreNoNumbersDoNotFit) {
    engine::Material material;
    EXPECT_THROW(material.ReadFields(nlohmann::ordered_json::parse(R"({"floats": {"_Rotation": "fast"}})")),
                 engine::JsonError);
    // The floats must be an object that maps names to numbers, so an array is refused even when it
    // holds a number.
    EXPECT_THROW(material.ReadFields(nlohmann::ordered_json::parse(R"({"floats": [1]})")), engine::JsonError);
}

}  // namespace
