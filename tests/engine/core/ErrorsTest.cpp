/*
 * Checks that engine errors can be caught through their base types, with the message kept, and
 * that argument errors also reach handlers for std::runtime_error.
 */
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

TEST(Errors, OneBaseTakesEveryEngineFailure) {
    // Exception is the only type caught here, so an error that did not derive from it would escape
    // and fail the test.
    const auto caught = [](auto thrower) -> std::string {
        try {
            thrower();
        } catch (const Exception& e) {
            return e.what();
        }
        return "not caught";
    };
    EXPECT_EQ("a", caught([] { throw FormatError("a"); }));
    EXPECT_EQ("b", caught([] { throw OverflowError("b"); }));
    EXPECT_EQ("c", caught([] { throw KeyNotFoundError("c"); }));
    EXPECT_EQ("d", caught([] { throw InvalidOperationError("d"); }));
    EXPECT_THROW(throw ArgumentNullError("e"), ArgumentError);
    EXPECT_THROW(throw ArgumentOutOfRangeError("f"), ArgumentError);
    EXPECT_THROW(throw ArgumentError("g"), std::runtime_error);
}

}  // namespace
}  // namespace engine
