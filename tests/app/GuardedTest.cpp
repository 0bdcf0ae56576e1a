/*
 * Runs bodies through app::Guarded against a temporary stream, checking that a normal return
 * passes its status with nothing written and that a thrown value becomes status 1 and one line of
 * text.
 */
#include "app/Guarded.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

// What Guarded writes to its error stream, and the status it gives.
std::pair<int, std::string> RunGuarded(const std::function<int()>& body) {
    std::FILE* err = std::tmpfile();
    const int status = app::Guarded(body, err);
    std::string text;
    // The stream was just written, so it must be repositioned before it is read; this also starts
    // at the first byte.
    std::rewind(err);
    // c is an int so that EOF stays distinct from every byte value.
    for (int c; (c = std::fgetc(err)) != EOF;) text += static_cast<char>(c);
    std::fclose(err);
    return {status, text};
}

TEST(Guarded, TheBodysStatusPassesAndAnEscapingFailureIsOneLineAndStatus1) {
    EXPECT_EQ(RunGuarded([] { return 3; }), std::make_pair(3, std::string()));
    EXPECT_EQ(
        RunGuarded([]() -> int { throw std::out_of_range("first\nsecond"); }),
        std::make_pair(1, std::string("emoji-shooter: stopped by an unexpected failure: std::out_of_range: "
                                      "first second\n")));
    EXPECT_EQ(RunGuarded([]() -> int { throw 42; }),
              std::make_pair(1, std::string("emoji-shooter: stopped by an unexpected failure: a failure of "
                                            "unknown type\n")));
}

}  // namespace
