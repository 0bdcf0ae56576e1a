// The program as a user runs it: the built emoji-shooter, on fresh data folders.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/support/ProgramRun.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

using apptest::ProgramRun;
// The tests look in Out for messages such as "App quit" that the Child tests further down find on
// standard error, so they need a runner that returns both streams in one text.
const auto Program = apptest::RunProgramWithErrors;

// Binary mode keeps the bytes as written, which the byte-for-byte comparisons rely on. A file that
// cannot be opened gives an empty string rather than a failure, so a test that compares two files
// should also check that one of them holds something.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Holds neither a limit nor a data folder: each test appends its own, with a leading space because
// the arguments are joined as plain text.
const std::string Play = "--fast --autoplay --seed 1 --offline";

TEST(Program, AutoplayWinsTheLevelsTheSameWayTwiceAndASecondRunGoesOn) {
    testsupport::TempDir dir("emoji-shooter-program");
    const auto first = dir.Path() / "first", second = dir.Path() / "second";
    const ProgramRun a = Program(Play + " --levels 3 --data-dir " + first.string() + " --events " +
                                 (dir.Path() / "a.jsonl").string());
    ASSERT_EQ(a.Status, 0) << a.Out;
    // The newline in the pattern keeps the summary's "3 levels won" out of the count. That works
    // while the summary line goes on after the word; if it ended there, the count would be 4.
    EXPECT_EQ(Count(a.Out, " won\n"), 3) << a.Out;
    EXPECT_NE(a.Out.find("level 1  level_1  "), std::string::npos) << a.Out;
    EXPECT_NE(a.Out.find("summary: 3 levels won"), std::string::npos) << a.Out;

    const ProgramRun b = Program(Play + " --levels 3 --data-dir " + second.string() + " --events " +
                                 (dir.Path() / "b.jsonl").string());
    ASSERT_EQ(b.Status, 0) << b.Out;
    const std::string events = Read(dir.Path() / "a.jsonl");
    // Two absent logs would also compare equal, as both read as empty. The checks on the log's
    // content that follow rule that out.
    EXPECT_EQ(events, Read(dir.Path() / "b.jsonl"));
    // Matches the raw text of the log, so it depends on the order of the fields and on there being
    // no spaces between them, not just on their values.
    EXPECT_EQ(Count(events, "\"event\":\"g_game_end\",\"level\":\"3\",\"result\":\"win\""), 1);
    for (const char* kind : {"checkpoint_level", "g_game_start", "emoji_hit", "couple_made", "target_ticked"})
        EXPECT_NE(events.find(std::string("\"event\":\"") + kind + "\""), std::string::npos) << kind;

    // The records were saved on the way out: the same folder starts at the next level.
    const ProgramRun c = Program(Play + " --levels 1 --data-dir " + first.string());
    ASSERT_EQ(c.Status, 0) << c.Out;
    // The two spaces after the number are part of the match: without them "level 1" would also be
    // found in "level 10".
    EXPECT_NE(c.Out.find("level 4  "), std::string::npos) << c.Out;
    EXPECT_EQ(c.Out.find("level 1  "), std::string::npos) << c.Out;
}

// A first start opens behind the loading screen, whose questions the stand-in answers; play starts only
// once the screen has gone, and the next start asks nothing.
TEST(Program, AFirstStartAnswersTheLoadingScreenAndTheNextAsksNothing) {
    testsupport::TempDir dir("emoji-shooter-program");
    const auto data = dir.Path() / "data";
    const ProgramRun a = Program(Play + " --levels 5 --data-dir " + data.string() + " --events " +
                                 (dir.Path() / "a.jsonl").string());
    ASSERT_EQ(a.Status, 0) << a.Out;
    EXPECT_NE(a.Out.find("summary: 5 levels won"), std::string::npos) << a.Out;
    const std::string events = Read(dir.Path() / "a.jsonl");
    const auto chosen = events.find("\"event\":\"language_chosen\",\"language\":\"en\"");
    ASSERT_NE(chosen, std::string::npos) << events;
    const auto start = events.find("\"event\":\"g_game_start\"");
    // This has to stop the test: npos is the largest offset, so the order check below would pass
    // if no game had started at all.
    ASSERT_NE(start, std::string::npos);
    EXPECT_LT(chosen, start);
    // The screen stays at least its minimum 4 s: no play starts before it has gone.
    const auto time = events.rfind("{\"time\":", start);
    // The backward search finds the start of the record that holds the first game start. The 8
    // skips the characters of {"time": and stod stops at the first character that is not part of
    // the number, so {"time":4.25, gives 4.25.
    EXPECT_GE(std::stod(events.substr(time + 8)), 4.0) << events.substr(time, 80);
    const auto prefs = nlohmann::json::parse(Read(data / "prefs.json"));
    EXPECT_EQ(prefs["values"]["language"]["string"], "en");
    EXPECT_EQ(prefs["values"]["language_selected"]["string"], "Ok");

    // The same folder again: the five levels won were saved, so play goes on at level 6, and the
    // saved language answers keep the question from being asked a second time.
    const ProgramRun b = Program(Play + " --levels 1 --data-dir " + data.string() + " --events " +
                                 (dir.Path() / "b.jsonl").string());
    ASSERT_EQ(b.Status, 0) << b.Out;
    EXPECT_NE(b.Out.find("level 6  "), std::string::npos) << b.Out;
    EXPECT_EQ(Read(dir.Path() / "b.jsonl").find("language_chosen"), std::string::npos);
}

// The time options are given before the program's World exists and are set on it right after it is
// made: the record's run opens at the time the named Daytime server gives; offline, at device time.
TEST(Program, TheTimeOptionsReachTheWorldThatPlays) {
    testsupport::TempDir dir("emoji-shooter-program");
    testsupport::ScopedTimeZone zone;
    zone.Use("UTC");  // the program inherits it: the served time is local 2026-12-18
    {
        // The served line gives the date as 26-12-18, and the saved record must show it as
        // 2026-12-18. The server lives only in this block, so it is gone before the offline run
        // starts.
        enginetest::ThreadedServer daytime([](enginetest::Socket& s) {
            s.SendAll("\n61392 26-12-18 08:46:23 00 0 0 812.3 UTC(NIST) * \n");
        });
        // With --fast, the 0.5 s run further down takes 60 frames, which is 120 frames a second,
        // so 480 frames are 4 s of game time. Without --autoplay nothing is played; only the
        // opening of the record's run matters here.
        const ProgramRun run =
            Program("--fast --seed 1 --frames 480 --time-server 127.0.0.1:" + std::to_string(daytime.Port()) +
                    " --data-dir " + (dir.Path() / "a").string());
        ASSERT_EQ(run.Status, 0) << run.Out;
    }
    EXPECT_NE(Read(dir.Path() / "a" / "prefs.json").find("2026-12-18"), std::string::npos);
    const ProgramRun offline =
        Program("--fast --seed 1 --frames 480 --offline --data-dir " + (dir.Path() / "b").string());
    ASSERT_EQ(offline.Status, 0) << offline.Out;
    const std::string record = Read(dir.Path() / "b" / "prefs.json");
    // Shows that the record was written at all; without it, the missing date checked next would
    // prove nothing, since an absent file reads as empty.
    EXPECT_NE(record.find("OpenDateTime"), std::string::npos) << record;
    EXPECT_EQ(record.find("2026-12-18"), std::string::npos) << record;
}

// The report's line for each level, in order: "level N  TEMPLATE  ...  RESULT".
std::vector<std::string> LevelLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    // Only lines that begin with "level " are kept, so the summary, which begins with "summary: ",
    // and any message that merely mentions a level stay out. Callers can then take the line count
    // as the number of levels reported.
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("level ")) lines.push_back(line);
    return lines;
}

// Every authored level, played through the touch feed by the stand-in, is won, whatever the seed
// draws (stops, approaches, reactions); a run that stalls on a level ends in status 1.
class ProgramCampaign : public testing::TestWithParam<int> {};

TEST_P(ProgramCampaign, TheStandInWinsEveryLevelAndTheNextRunGoesOnFromLevel31) {
    testsupport::TempDir dir("emoji-shooter-campaign");
    const std::string seed = " --seed " + std::to_string(GetParam());
    const auto data = dir.Path() / "data";
    const ProgramRun run = Program("--fast --autoplay --offline --levels 30" + seed + " --data-dir " +
                                   data.string() + " --events " + (dir.Path() / "events.jsonl").string());
    ASSERT_EQ(run.Status, 0) << run.Out;
    const std::vector<std::string> lines = LevelLines(run.Out);
    // Stops the test on any other count, because the loop indexes the lines directly: level 1 is
    // lines[0] and level 30 is lines[29].
    ASSERT_EQ(lines.size(), 30u) << run.Out;
    for (int level = 1; level <= 30; ++level) {
        const std::string& line = lines[static_cast<std::size_t>(level - 1)];
        const std::string number = std::to_string(level);
        // Within the first 30 levels, level N plays the template level_N. The spaces after each
        // number keep level_1 from passing for level_10.
        EXPECT_TRUE(line.starts_with("level " + number + "  level_" + number + "  ")) << line;
        EXPECT_TRUE(line.ends_with("  won")) << line;
    }
    EXPECT_NE(run.Out.find("summary: 30 levels won"), std::string::npos) << run.Out;
    const std::string events = Read(dir.Path() / "events.jsonl");
    // Exactly one win for each level in the log, so a level that was reported twice or ended in
    // another way shows up here even when the report's lines look right.
    for (int level = 1; level <= 30; ++level)
        EXPECT_EQ(Count(events, "\"event\":\"g_game_end\",\"level\":\"" + std::to_string(level) +
                                    "\",\"result\":\"win\""),
                  1)
            << level;

    const ProgramRun next =
        Program("--fast --autoplay --offline --levels 1" + seed + " --data-dir " + data.string());
    ASSERT_EQ(next.Status, 0) << next.Out;
    const std::vector<std::string> after = LevelLines(next.Out);
    ASSERT_EQ(after.size(), 1u) << next.Out;
    // Only the number is checked here, not the template, unlike for the first 30 levels.
    EXPECT_TRUE(after[0].starts_with("level 31  ")) << after[0];
    EXPECT_TRUE(after[0].ends_with("  won")) << after[0];
}

// The upper end of Range is left out, so the campaign runs with the seeds 1, 2, 3, 4 and 5.
INSTANTIATE_TEST_SUITE_P(Seeds, ProgramCampaign, testing::Range(1, 6));

TEST(Program, TwoAutoplayRunsOfAllLevelsWithOneSeedWriteTheSameEventLog) {
    testsupport::TempDir dir("emoji-shooter-campaign");
    for (const char* name : {"a", "b"}) {
        const ProgramRun run = Program("--fast --autoplay --offline --levels 30 --seed 3 --data-dir " +
                                       (dir.Path() / name).string() + " --events " +
                                       (dir.Path() / (std::string(name) + ".jsonl")).string());
        ASSERT_EQ(run.Status, 0) << run.Out;
    }
    const std::string events = Read(dir.Path() / "a.jsonl");
    EXPECT_EQ(Count(events, "\"event\":\"level_won\""), 30);
    // Comparing inside EXPECT_TRUE keeps a failure short: EXPECT_EQ would print both whole logs.
    // The count of 30 wins above makes sure the logs are not both empty.
    EXPECT_TRUE(events == Read(dir.Path() / "b.jsonl"));
}

TEST(Program, ARunWithoutProgressStopsWithAMessageAndSavesItsRecords) {
    testsupport::TempDir dir("emoji-shooter-program");
    // No input: nothing is ever ticked, and --levels sets no time limit.
    const ProgramRun run = Program("--fast --seed 1 --offline --levels 1 --data-dir " + dir.Path().string());
    // Status 1 also stands for an events file that cannot be written and for a data folder that is
    // a dangling link, so the message checked next is what tells the causes apart.
    EXPECT_EQ(run.Status, 1) << run.Out;
    EXPECT_NE(run.Out.find("no progress (no target ticked, no level won) for 120 s of game time"),
              std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find("level 1  level_1  "), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("unfinished"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("App quit"), std::string::npos) << run.Out;
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "prefs.json"));
}

// The program run as a child whose standard output is a pipe the test reads; standard error goes to
// a file, so a closed output pipe is the only thing the child can meet.
class Child {
public:
    // A constructor cannot use ASSERT, so a failed pipe() or fork() is kept as a state: _pid stays
    // -1 and Started() gives false. Check Started() before using any other method.
    Child(const std::vector<std::string>& args, const std::filesystem::path& errors) {
        int out[2];
        if (::pipe(out) != 0) return;
        _pid = ::fork();
        // The child does not leave this branch: execv replaces it, or _exit ends it with 127
        // without running the test program's exit handlers or flushing its copied buffers. It must
        // also close its copy of the read end, because while the child holds a reader itself, its
        // writes would not meet a closed pipe after CloseOutput().
        if (_pid == 0) {
            ::dup2(out[1], 1);
            const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(err, 2);
            ::close(out[0]);
            // The first entry is the program's own path and the last must be null, as execv
            // expects. The pointers refer into args, which outlives the call.
            std::vector<char*> argv{const_cast<char*>(EMOJI_SHOOTER_PROGRAM)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(EMOJI_SHOOTER_PROGRAM, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // By now the parent must have closed its copy of the write end. While that copy is open,
        // read() cannot report the end of the output, and ReadToEnd() would wait for ever.
        _out = out[0];
    }
    // Reached with the child still running when an ASSERT ends a test early. These runs ask for a
    // million levels, so the child is killed with a signal it cannot catch and then waited for,
    // which leaves no zombie behind.
    ~Child() {
        CloseOutput();
        if (_pid > 0 && !_waited) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
    }

    // True means that the fork worked, not that the program was found: a failed execv shows only
    // as an output that ends at once and as status 127 from Wait().
    bool Started() const { return _pid > 0 && _out >= 0; }
    // Reads standard output until `part` has appeared; false when the output ended first.
    bool ReadUntil(const std::string& part) {
        char buffer[1024];
        // Searches all the text gathered so far, so a part split between two reads is still found.
        // Text that arrived after the part stays in _text for later checks.
        while (_text.find(part) == std::string::npos) {
            const ssize_t n = ::read(_out, buffer, sizeof buffer);
            if (n <= 0) return false;
            _text.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }
    // Returns once the last write end of the pipe is closed, normally when the child exits. Call
    // it before Wait() while the output is open: a child blocked on a full pipe would not exit,
    // and the wait would not return.
    void ReadToEnd() {
        char buffer[1024];
        for (ssize_t n; (n = ::read(_out, buffer, sizeof buffer)) > 0;)
            _text.append(buffer, static_cast<std::size_t>(n));
    }
    // May be called twice: the -1 keeps the destructor from closing a descriptor number that may
    // belong to something else by then.
    void CloseOutput() {
        if (_out >= 0) ::close(_out);
        _out = -1;
    }
    // Needs a started child that has not been waited for. With _pid at -1, kill() would address
    // every process the user may signal.
    void Signal(int signal) const { ::kill(_pid, signal); }
    // The exit status, or -1 when the child did not exit by itself.
    int Wait() {
        int status = 0;
        _waited = ::waitpid(_pid, &status, 0) == _pid;
        // A child killed by a signal gives -1 here, not 128 plus the number. The tests that expect
        // 128 plus a signal therefore prove that the program handled it and exited by itself.
        return _waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& Text() const { return _text; }

private:
    pid_t _pid = -1;
    int _out = -1;
    bool _waited = false;
    std::string _text;
};

// The save record that went out with the quit names a level past the first.
void ExpectSavedPastLevelOne(const std::filesystem::path& folder) {
    // The record is JSON text stored as a string inside prefs.json, hence the backslashes before
    // its quotes. The closing brace tells level 1 from 10 and relies on CurrentLevel being the
    // last field of its object. The second check makes sure the field is there at all.
    const std::string prefs = Read(folder / "prefs.json");
    EXPECT_EQ(prefs.find("\\\"CurrentLevel\\\":1}"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("\\\"CurrentLevel\\\":"), std::string::npos) << prefs;
}

// So many levels that the run cannot finish before the test stops it. The arguments are separate
// strings because execv, unlike a shell, splits nothing.
const std::vector<std::string> LongRun(const std::filesystem::path& folder) {
    return {"--fast",  "--autoplay", "--seed",       "1", "--offline", "--levels",
            "1000000", "--data-dir", folder.string()};
}

class ProgramSignal : public testing::TestWithParam<int> {};

// Read until the first level is reported won, then stop the program as a user or the system would.
TEST_P(ProgramSignal, EndsTheRunThroughTheQuitPathSoTheLevelsWonAreKept) {
    testsupport::TempDir dir("emoji-shooter-program");
    const auto data = dir.Path() / "data";
    Child child(LongRun(data), dir.Path() / "errors.txt");
    ASSERT_TRUE(child.Started());
    // By this line at least one level has been won, so a record that still names level 1
    // afterwards would mean that the quit lost progress.
    ASSERT_TRUE(child.ReadUntil(" won\n")) << child.Text();
    child.Signal(GetParam());
    child.ReadToEnd();
    // SIGINT is 2 and gives 130; SIGTERM is 15 and gives 143. The output was read to its end
    // first, so the child could not block on the pipe while being waited for.
    EXPECT_EQ(child.Wait(), 128 + GetParam()) << child.Text() << Read(dir.Path() / "errors.txt");
    EXPECT_NE(child.Text().find("summary: "), std::string::npos) << child.Text();
    EXPECT_NE(Read(dir.Path() / "errors.txt").find("App quit"), std::string::npos);
    ExpectSavedPastLevelOne(data);
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramSignal, testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const testing::TestParamInfo<int>& info) {
                             // Gives the name without its SIG prefix, such as INT or TERM, so each
                             // test case is named after its signal and not after its position.
                             // Test names may hold only letters, digits and underscores, which
                             // these do.
                             return std::string(sigabbrev_np(info.param));
                         });

TEST(Program, AClosedOutputPipeEndsTheRunThroughTheQuitPath) {
    testsupport::TempDir dir("emoji-shooter-program");
    const auto data = dir.Path() / "data";
    Child child(LongRun(data), dir.Path() / "errors.txt");
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.ReadUntil(" won\n")) << child.Text();
    child.CloseOutput();  // as `| head -1` does; the next level's line meets a closed pipe
    // SIGPIPE is 13, so the status is 141. The reading end is gone, so the quit's message can only
    // be looked for in the error file.
    EXPECT_EQ(child.Wait(), 128 + SIGPIPE) << Read(dir.Path() / "errors.txt");
    EXPECT_NE(Read(dir.Path() / "errors.txt").find("App quit"), std::string::npos);
    ExpectSavedPastLevelOne(data);
}

TEST(Program, ASaveThatFailsEndsWithStatus3AndALastLineSayingSo) {
    // Nothing can be created in /proc/self, not even by root, yet it is an existing folder.
    const ProgramRun run = Program(Play + " --levels 1 --data-dir /proc/self");
    // A status of its own, so a caller can tell lost progress from a run that failed (1) or was
    // refused (2).
    EXPECT_EQ(run.Status, 3) << run.Out;
    EXPECT_NE(run.Out.find("level 1  level_1  "), std::string::npos) << run.Out << "the game went on";
    EXPECT_EQ(Count(run.Out, "cannot save"), 1) << run.Out << "reported once";
    EXPECT_TRUE(run.Out.ends_with("emoji-shooter: progress was not saved (see the error above)\n"))
        << run.Out;
}

TEST(Program, AnEventsFileThatCannotBeWrittenStopsTheRun) {
    testsupport::TempDir dir("emoji-shooter-program");
    // /dev/full opens normally but fails each write with "No space left on device", so this
    // reaches the error path of writing, not that of opening.
    const ProgramRun run = Program(Play + " --levels 3 --events /dev/full --data-dir " + dir.Path().string());
    EXPECT_EQ(run.Status, 1) << run.Out;
    EXPECT_NE(run.Out.find("cannot write the events file '/dev/full': No space left on device; stopping"),
              std::string::npos)
        << run.Out;
    EXPECT_EQ(run.Out.find("summary: 3 levels won"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("App quit"), std::string::npos) << run.Out;
}

// Whatever way the file is named, a file inside the data folder is refused before anything is read or
// written: the saved record stays as it was and no file is made.
TEST(Program, AnOutputFileInsideTheDataFolderIsRefusedBeforeAnythingIsTouched) {
    testsupport::TempDir dir("emoji-shooter-program");
    const auto data = dir.Path() / "data";
    std::filesystem::create_directories(data / "sub");
    testsupport::WriteText(data / "prefs.json", "{\"kept\": 1}");
    std::filesystem::create_symlink(data, dir.Path() / "link-to-data");
    // The target does not exist yet, but opening this link for writing would create it inside the
    // data folder. The check therefore has to follow a link even when nothing is at its end.
    std::filesystem::create_symlink(data / "new.jsonl", dir.Path() / "dangling.jsonl");
    // A relative target is resolved from the folder that holds the link, not from the working
    // directory.
    std::filesystem::create_symlink("data", dir.Path() / "relative-link");
    const std::string d = data.string();
    const std::string top = dir.Path().string();
    struct Case {
        std::string arguments;
        std::string option;
    };
    // Each case reaches the folder by another route: directly, through "..", through a dangling
    // link, through a relative link, with the data folder itself named by a link, and as the
    // folder itself. The last two do the same for --record.
    const std::vector<Case> cases = {
        {"--data-dir " + d + " --events " + d + "/prefs.json", "--events"},
        {"--data-dir " + d + " --events " + d + "/sub/../x.jsonl", "--events"},
        {"--data-dir " + d + " --events " + top + "/dangling.jsonl", "--events"},
        {"--data-dir " + d + " --events " + top + "/relative-link/sub/e.jsonl", "--events"},
        {"--data-dir " + top + "/link-to-data --events " + d + "/e.jsonl", "--events"},
        {"--data-dir " + d + " --events " + d, "--events"},
        {"--data-dir " + d + " --record " + d + "/r.jsonl", "--record"},
        {"--data-dir " + d + " --autoplay --record " + top + "/dangling.jsonl", "--record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run = Program(Play + " --frames 10 " + c.arguments);
        EXPECT_EQ(run.Status, 2) << run.Out;
        EXPECT_NE(run.Out.find(c.option + " "), std::string::npos) << run.Out;
        // The message names the real folder even when --data-dir was given as a link to it.
        EXPECT_NE(run.Out.find("lies inside the data folder " + d), std::string::npos) << run.Out;
        EXPECT_EQ(Read(data / "prefs.json"), "{\"kept\": 1}");
        int files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(data))
            ++files;
        EXPECT_EQ(files, 2) << "prefs.json and sub, nothing else";
    }
    // Relative to the working directory.
    const std::string relative = "cd " + top + " && " + EMOJI_SHOOTER_PROGRAM +
                                 " --frames 1 --offline --data-dir data --events ./data/../data/e.jsonl 2>&1";
    // system() returns a wait status, so the exit code has to be taken out of it. The cd affects
    // only the shell it starts, not the test's own working directory.
    EXPECT_EQ(WEXITSTATUS(std::system(relative.c_str())), 2);
    EXPECT_FALSE(std::filesystem::exists(data / "e.jsonl"));
}

TEST(Program, ADanglingLinkAsTheDataFolderIsNamedAndNotFollowed) {
    testsupport::TempDir dir("emoji-shooter-program");
    // Neither the target nor its parent exists. The last check looks for the parent, so it also
    // catches a run that created only part of the path.
    const auto target = dir.Path() / "unmounted" / "data";
    std::filesystem::create_symlink(target, dir.Path() / "data");
    const ProgramRun run = Program(Play + " --frames 1 --data-dir " + (dir.Path() / "data").string());
    EXPECT_EQ(run.Status, 1) << run.Out;
    EXPECT_NE(run.Out.find((dir.Path() / "data").string() + " is a symbolic link to " + target.string() +
                           ", which does not exist"),
              std::string::npos)
        << run.Out;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "unmounted"));
}

TEST(Program, ABadRecordingIsRefusedNamingTheFileAndTheLine) {
    testsupport::TempDir dir("emoji-shooter-program");
    const auto file = dir.Path() / "touches.jsonl";
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {R"({"width": 1080, "height": 1920, "dpi": 1e39})"
         "\n",
         file.string() + ":1: dpi: is out of range"},
        {R"({"width": 1080, "height": 1920, "dpi": 420})"
         "\n\n"
         R"({"time": 1, x})"
         "\n",
         file.string() +
             ":3: not valid JSON text: [json.exception.parse_error.101] parse error at line 3, column "},
        {R"({"width": 1080, "height": 1920, "dpi": 420})"
         "\n"
         R"({"time": 0, "finger": 0, "phase": "began", "x": 1e39, "y": 1})",
         file.string() + ":2: x: is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testsupport::WriteText(file, c.text);
        const ProgramRun run = Program("--fast --offline --input " + file.string() + " --data-dir " +
                                       (dir.Path() / "data").string());
        EXPECT_EQ(run.Status, 2) << run.Out;
        EXPECT_NE(run.Out.find("emoji-shooter: " + c.message), std::string::npos) << run.Out;
    }
    const ProgramRun folder = Program("--fast --offline --input " + dir.Path().string());
    EXPECT_EQ(folder.Status, 2) << folder.Out;
    EXPECT_NE(folder.Out.find(dir.Path().string() + ": is a folder, not a recording of touches"),
              std::string::npos)
        << folder.Out;
}

TEST(Program, ARecordedRunReplaysToTheSameGameAndTheSameRecording) {
    testsupport::TempDir dir("emoji-shooter-program");
    const std::string p = dir.Path().string() + "/";
    const ProgramRun recorded = Program(Play + " --levels 2 --data-dir " + p + "a --record " + p +
                                        "touches.jsonl --events " + p + "a.jsonl");
    ASSERT_EQ(recorded.Status, 0) << recorded.Out;
    // There is no --autoplay here: the touches come from the file alone. The seed has to be the
    // recorded one, because the touches fit only the game they were made in.
    const ProgramRun replayed =
        Program("--fast --seed 1 --offline --levels 2 --input " + p + "touches.jsonl --data-dir " + p +
                "b --record " + p + "again.jsonl --events " + p + "b.jsonl");
    ASSERT_EQ(replayed.Status, 0) << replayed.Out;
    EXPECT_EQ(Count(replayed.Out, " won\n"), 2) << replayed.Out;
    const std::string events = Read(p + "a.jsonl");
    EXPECT_EQ(Count(events, "\"event\":\"level_won\""), 2);
    EXPECT_TRUE(events == Read(p + "b.jsonl")) << "the same event log, byte for byte";
    EXPECT_TRUE(Read(p + "touches.jsonl") == Read(p + "again.jsonl")) << "a replay records what it replays";
    // The data folder is p + "c", which does not contain touches.jsonl, so the refusal comes from
    // the clash with --input and not from the rule about files inside the data folder.
    for (const char* output : {"--record", "--events"}) {
        const ProgramRun over = Program("--fast --offline --input " + p + "touches.jsonl " + output + " " +
                                        p + "touches.jsonl --data-dir " + p + "c");
        EXPECT_EQ(over.Status, 2) << over.Out;
        EXPECT_NE(over.Out.find(std::string(output) + " would overwrite the recording --input plays"),
                  std::string::npos)
            << over.Out;
    }
    EXPECT_TRUE(Read(p + "touches.jsonl") == Read(p + "again.jsonl")) << "the recording is left as it was";
}

// The kept recording: the stand-in's touches for level 1 with seed 1.
TEST(Program, AReplayEndsWhenItsRecordingHasSettledWithTheSummary) {
    testsupport::TempDir dir("emoji-shooter-program");
    const ProgramRun run = Program("--fast --seed 1 --offline --input " EMOJI_SHOOTER_RECORDINGS
                                   "/win-level-1.jsonl --data-dir " +
                                   dir.Path().string());
    ASSERT_EQ(run.Status, 0) << run.Out;
    EXPECT_NE(run.Out.find("level 1  level_1  "), std::string::npos) << run.Out;
    EXPECT_EQ(Count(run.Out, " won\n"), 1) << run.Out;
    EXPECT_NE(run.Out.find("summary: 1 levels won"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find("no progress"), std::string::npos) << run.Out;
    // The recording answers the loading screen's questions first and waits out the app-open ad; its
    // last touch is at 8.44 s, and the run goes on 5 s of game time after it, and no longer.
    const auto at = run.Out.find(" s of game time");
    ASSERT_NE(at, std::string::npos);
    // Takes the number between the last ", " before the phrase and the phrase itself: ", 13.5 s of
    // game time" gives 13.5. The expected end is 8.44 + 5 = 13.44 s, just above the lower bound.
    const double seconds = std::stod(run.Out.substr(run.Out.rfind(", ", at) + 2));
    EXPECT_GT(seconds, 13.4);
    EXPECT_LT(seconds, 14.2);
}

TEST(Program, FramesAndSecondsTogetherEndTheRunAtWhicheverComesFirst) {
    testsupport::TempDir dir("emoji-shooter-program");
    const std::string data = " --data-dir " + dir.Path().string();
    // At 120 frames a second, 120 frames last 1 s and come long before 30 s. In the second run 0.5
    // s is reached after 60 frames, long before 100000.
    EXPECT_NE(Program(Play + " --frames 120 --seconds 30" + data).Out.find("ran 120 frames"),
              std::string::npos);
    EXPECT_NE(Program(Play + " --frames 100000 --seconds 0.5" + data).Out.find("ran 60 frames"),
              std::string::npos);
}

TEST(Program, AnIpv6TimeServerIsAskedForTheTime) {
    // Listening starts before the program does, so the port is known and an early connection waits
    // in the queue until the thread accepts it.
    enginetest::Listener listener(/*ipv6=*/true);
    bool asked = false;
    std::thread server([&] {
        enginetest::Socket connection = listener.Accept(30s);
        asked = connection.IsOpen();
        if (asked) connection.SendAll("\n61392 26-12-18 08:46:23 00 0 0 814.6 UTC(NIST) * \n");
    });
    testsupport::TempDir dir("emoji-shooter-program");
    // The brackets keep the colons of the address apart from the one before the port.
    const ProgramRun run =
        Program("--fast --frames 2 --time-server [::1]:" + std::to_string(listener.Port()) + " --data-dir " +
                dir.Path().string());
    // Join before reading asked, which the other thread writes. The 30 s limit on Accept lets the
    // join return even if the program does not connect.
    server.join();
    EXPECT_EQ(run.Status, 0) << run.Out;
    EXPECT_TRUE(asked);
    EXPECT_EQ(run.Out.find("[exception]"), std::string::npos) << run.Out;
}

TEST(Program, WithoutANetworkTheClockFallsBackToTheDeviceClockInOneLine) {
    testsupport::TempDir dir("emoji-shooter-program");
    const ProgramRun run =
        Program("--fast --frames 2 --time-server 127.0.0.1:" + std::to_string(enginetest::ClosedPort()) +
                " --data-dir " + dir.Path().string());
    // A time server that does not answer is not an error of the run: it goes on with status 0, and
    // the failure is reported once, not again on later frames.
    EXPECT_EQ(run.Status, 0) << run.Out;
    EXPECT_EQ(Count(run.Out, "[exception]"), 1) << run.Out;
    EXPECT_EQ(Count(run.Out, "the clock starts from the device's clock"), 1) << run.Out;
}

TEST(Program, BadOptionsAreRefusedWithStatus2AndOneLine) {
    // 1e3 and 0x10 would pass C's more lenient number parsing but are refused here. --events lacks
    // its value, and --offline contradicts --time-server.
    for (const char* arguments : {"--levels -1", "--levels x", "--events", "--frames 1e3", "--seed 0x10",
                                  "--offline --time-server a:1", "--data-dir ''", "--input ''", "--bogus"}) {
        SCOPED_TRACE(arguments);
        const ProgramRun run = Program(arguments);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(Count(run.Out, "\n"), 1) << run.Out;
        EXPECT_TRUE(run.Out.starts_with("emoji-shooter: ")) << run.Out;
    }
    const ProgramRun help = Program("--help");
    // Asking for help is not a refusal, so it ends with 0 and may print more than one line.
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("--record FILE"), std::string::npos) << help.Out;
}

}  // namespace
