/*
 * Checks how a DescriptionBaseSO fills itself from a JSON object: the identity fields and the note
 * are read together, a missing note reads as empty, and a note of the wrong type raises a
 * JsonError that names the offending key.
 */
#include "velmora/Common/DescriptionBaseSO.h"

#include <gtest/gtest.h>

#include "engine/data/Json.h"

namespace {

TEST(DescriptionBaseSO, ReadsTheNoteAfterTheIdentity) {
    DescriptionBaseSO asset;
    asset.ReadFields(
        nlohmann::ordered_json::parse(R"({"Guid":"g-1","IntId":5,"description":"music volume"})"));
    EXPECT_EQ(asset.Guid(), "g-1");
    EXPECT_EQ(asset.IntId(), 5);
    EXPECT_EQ(asset.description, "music volume");
}

TEST(DescriptionBaseSO, AMissingNoteIsEmptyAndAWrongOneIsRefused) {
    DescriptionBaseSO asset;
    asset.ReadFields(nlohmann::ordered_json::object());
    EXPECT_EQ(asset.description, "");
    asset.ReadFields(nlohmann::ordered_json::parse(R"({"description":"kept"})"));
    try {
        asset.ReadFields(nlohmann::ordered_json::parse(R"({"description":3})"));
        ADD_FAILURE() << "a numeric note was accepted";
    } catch (const engine::JsonError& e) {
        EXPECT_EQ(e.Path(), "description");
    }
    // The refused read must not clear or half-replace the note that the previous read stored.
    EXPECT_EQ(asset.description, "kept");
}

}  // namespace
