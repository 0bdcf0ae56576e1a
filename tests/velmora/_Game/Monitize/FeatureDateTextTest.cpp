/*
 * Checks that feature dates are written in one fixed form whatever the current culture, and that
 * reading accepts that form as well as the current culture's own. ScopedCulture switches the
 * culture for a block, so writing and reading can happen under different ones.
 */
#include "velmora/_Game/Monitize/FeatureDateText.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "tests/support/ScopedCulture.h"

namespace {

using engine::DateTime;
using velmora::FeatureDateText;

TEST(FeatureDateTextTest, WritesTheSortableFormToTheSecondUnderEveryCulture) {
    // The 750 milliseconds do not appear in the expected text.
    const DateTime date = DateTime(2026, 3, 4, 17, 5, 9, 750, engine::DateTimeKind::Local);
    for (const char* culture : {"", "en-US", "de-DE", "fr-FR", "vi-VN"}) {
        testsupport::ScopedCulture scoped(culture);
        EXPECT_EQ(FeatureDateText::Write(date), "2026-03-04T17:05:09") << culture;
    }
}

TEST(FeatureDateTextTest, TextWrittenUnderGermanReadsBackUnderEnglishAndTheInvariantCulture) {
    // With day 2 and month 11, a reader that swapped them would get 11 February and fail the
    // comparison.
    const DateTime date(2026, 11, 2, 8, 30, 15);
    std::string text;
    {
        testsupport::ScopedCulture german("de-DE");
        text = FeatureDateText::Write(date);
    }
    for (const char* culture : {"en-US", "", "de-DE"}) {
        testsupport::ScopedCulture reader(culture);
        EXPECT_EQ(FeatureDateText::Read(text), date) << culture;
    }
}

TEST(FeatureDateTextTest, TextInTheCulturesOwnFormStillReads) {
    // Records kept before hold the culture's general date-and-time text.
    const DateTime date(2026, 11, 2, 8, 30, 15);
    // Text and reader share the culture here, unlike the test above.
    for (const char* culture : {"en-US", "de-DE"}) {
        testsupport::ScopedCulture scoped(culture);
        EXPECT_EQ(FeatureDateText::Read(date.ToString()), date) << culture;
    }
}

TEST(FeatureDateTextTest, TextThatIsNoDateIsAFormatError) {
    EXPECT_THROW(FeatureDateText::Read("soon"), engine::FormatError);
    EXPECT_THROW(FeatureDateText::Read(""), engine::FormatError);
}

}  // namespace
