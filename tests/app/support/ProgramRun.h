#pragma once
// Runs the built program for the program-level tests and reads what it leaves: its output, the event
// log's lines and the saved records.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace apptest {

struct ProgramRun {
    int Status = -1;
    std::string Out;  // standard output: the level lines and the summary
};

// Runs a shell command; its standard output becomes the run's Out.
inline ProgramRun RunCommand(const std::string& command) {
    ProgramRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.Out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs the program with the arguments; its standard error goes to the errors file, or to /dev/null
// (the adapters write a line for every ad call).
inline ProgramRun RunProgram(const std::string& arguments, const std::filesystem::path& errors = {}) {
    return RunCommand(std::string(EMOJI_SHOOTER_PROGRAM) + " " + arguments + " 2>" +
                      (errors.empty() ? std::string("/dev/null") : errors.string()));
}

// Runs the program with its standard error joined to Out, for tests of what it says.
inline ProgramRun RunProgramWithErrors(const std::string& arguments) {
    return RunCommand(std::string(EMOJI_SHOOTER_PROGRAM) + " " + arguments + " 2>&1");
}

inline std::vector<nlohmann::json> EventLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    const std::string text = testsupport::ReadText(file);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(nlohmann::json::parse(text.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

// The facade-input lines (the game's entries and analytics events) of that name.
inline std::vector<nlohmann::json> Events(const std::vector<nlohmann::json>& lines, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& line : lines)
        if (line.value("event", "") == name) out.push_back(line);
    return out;
}

// What the data folder's preference store holds.
struct Saved {
    nlohmann::json Record;  // the save record (UserData)
    int InterWatchedCount = 0;
    int RewardWatchedCount = 0;
};

inline Saved ReadSaved(const std::filesystem::path& dataFolder) {
    const auto prefs = nlohmann::json::parse(testsupport::ReadText(dataFolder / "prefs.json"));
    const auto& values = prefs.at("values");
    Saved saved;
    saved.Record = nlohmann::json::parse(values.at("EmojiShooter_UserData").at("string").get<std::string>());
    if (values.contains("InterWatchedCount")) saved.InterWatchedCount = values["InterWatchedCount"]["int"];
    if (values.contains("RewardWatchedCount")) saved.RewardWatchedCount = values["RewardWatchedCount"]["int"];
    return saved;
}

}  // namespace apptest
