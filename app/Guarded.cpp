/*
 * Runs a function and turns an exception it lets out into one printed line and a failing status.
 */
#include "app/Guarded.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace app {

int Guarded(const std::function<int()>& body, std::FILE* err) {
    std::string what;
    try {
        return body();
    } catch (const std::exception& e) {
        what = engine::Log::Describe(e);
    } catch (...) {
        what = "a failure of unknown type";
    }
    // Each character is replaced singly, so CR LF becomes two spaces.
    for (char& c : what)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(err, "emoji-shooter: stopped by an unexpected failure: %s\n", what.c_str());
    std::fflush(err);
    return 1;
}

}  // namespace app
