#pragma once
// The program's last line of defence: nothing escapes main.
//
// Rules:
// - Guarded(body, err) returns what body returns. A failure that body lets out is written to err as
//   one line, "emoji-shooter: stopped by an unexpected failure: <type>: <message>" (line breaks in the
//   message become spaces; an exception of no known type is named so), and the status is 1.
#include <cstdio>
#include <functional>

namespace app {

int Guarded(const std::function<int()>& body, std::FILE* err);

}  // namespace app
