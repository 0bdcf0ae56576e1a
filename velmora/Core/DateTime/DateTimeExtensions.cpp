/*
 * Keeps a clock that, once started, is moved forward by elapsed real time in one routine while a
 * second routine watches it for a change of date. The caller supplies the starting time and can
 * get one here, either by a blocking exchange with a time server or by an HTTP request that a
 * routine polls. The HTTP route returns a task whose copies share one state, which its routine
 * completes at most once. The blocking route turns a failure into the device's time, while the
 * HTTP route turns it into a failed task. Both the clock and the HTTP route run on
 * ScheduleManager, so an active one has to exist first.
 */
#include "velmora/Core/DateTime/DateTimeExtensions.h"

#include <exception>
#include <string_view>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/TcpClient.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/text/Culture.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/Debug/DebugExtensions.h"

namespace velmora {

namespace {

// Seven bytes are skipped, which fits a reply that opens with a line feed, a five-digit day number
// and a space. The length 17 is that of "yy-MM-dd HH:mm:ss": 8 for the date, 1 for the space and 8
// for the time.
constexpr std::size_t DaytimeTimeOffset = 7;
constexpr std::size_t DaytimeTimeLength = 17;

// The peer's text as it may appear in a log line: printable ASCII kept, every other byte (and the
// backslash and the double quote) as \xNN, cut to its first 64 bytes.
std::string Quoted(std::string_view text) {
    constexpr std::size_t MaxShown = 64;
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text.substr(0, MaxShown)) {
        // Plain char may be signed, so a byte from 0x80 up could be negative and give a negative
        // index into Hex below.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"') {
            out.push_back(c);
        } else {
            out += "\\x";
            // High half first, then the low half: a line feed, 0x0A, gives digits 0 and 10 and is
            // written as \x0a.
            out.push_back(Hex[byte >> 4]);
            out.push_back(Hex[byte & 0xF]);
        }
    }
    out.push_back('"');
    if (text.size() > MaxShown) out += "...";
    return out;
}

// The reply's 17 characters at offset 7 hold the UTC time; the rest (Julian day, health flags,
// the server's name) is of no use here.
engine::DateTime ParseDaytimeReply(const std::string& reply) {
    // At least 24 bytes are needed. This has to come before substr, which throws its own
    // out_of_range when the offset is past the end and silently shortens the text when only the
    // length is.
    if (reply.size() < DaytimeTimeOffset + DaytimeTimeLength)
        throw engine::FormatError("The time server's reply is too short (" + std::to_string(reply.size()) +
                                  " characters): " + Quoted(reply));
    const std::string_view text = std::string_view(reply).substr(DaytimeTimeOffset, DaytimeTimeLength);
    engine::DateTime parsed;
    if (!engine::DateTime::TryParseExact(text, "yy-MM-dd HH:mm:ss", parsed, engine::Culture::Invariant()))
        throw engine::FormatError("The time server's reply holds no time at offset " +
                                  std::to_string(DaytimeTimeOffset) + ": " + Quoted(reply));
    // The parsed text carries no zone. SpecifyKind labels it as UTC without moving it, and only
    // then can ToLocalTime apply the right shift. The limits below are therefore compared with
    // local time.
    const engine::DateTime local =
        engine::DateTime::SpecifyKind(parsed, engine::DateTimeKind::Utc).ToLocalTime();
    // Every reader of the clock expects a date of this era; anything else is a broken server.
    if (local < DateTimeExtensions::MinValue() || local > DateTimeExtensions::MaxValue())
        throw engine::ArgumentOutOfRangeError("The time server's time " + Quoted(text) +
                                              " lies outside the framework's date range");
    return local;
}

}  // namespace

// --- DateTimeTask -------------------------------------------------------------------------------

DateTimeTask::DateTimeTask() : _state(std::make_shared<State>()) {}

// Before completion the callback is queued. Afterwards it runs inside this call, on the caller's
// stack, and that includes a task that was abandoned: a late callback then receives the abandon
// message.
void DateTimeTask::OnComplete(Callback callback) const {
    if (!callback) return;
    if (!_state->Done) {
        _state->Callbacks.push_back(std::move(callback));
        return;
    }
    Deliver(callback);
}

// Each callback has its own try block, so the loop in Complete goes on to the next one after a
// failure.
void DateTimeTask::Deliver(const Callback& callback) const {
    try {
        callback(_state->Value, _state->Error);
    } catch (const std::exception& e) {
        DebugExtensions::LogException(e);
    }
}

// The lambda holds its own shared pointer, so the state outlives every task handle for as long as
// a routine is still waiting on it.
engine::WaitUntil DateTimeTask::Wait() const {
    return engine::WaitUntil([state = _state] { return state->Done; });
}

// The first outcome wins: once Done is set, a later Succeed or Fail changes nothing and runs no
// callback.
void DateTimeTask::Succeed(engine::DateTime value) const {
    if (_state->Done) return;
    _state->Value = value;
    Complete();
}

// Value stays empty here, and that is what makes IsSucceeded false on a task that is done.
void DateTimeTask::Fail(std::string error) const {
    if (_state->Done) return;
    _state->Error = std::move(error);
    Complete();
}

// The outcome must be stored before this is called. Done is set before any callback runs, so a
// callback that adds another to the same task has it delivered at once. Moving the list out first
// also means nothing can change the vector while it is being walked.
void DateTimeTask::Complete() const {
    _state->Done = true;
    const std::vector<Callback> callbacks = std::exchange(_state->Callbacks, {});
    for (const Callback& callback : callbacks) Deliver(callback);
}

// Bypasses Complete so that no callback runs, yet still sets Done, which releases a routine that
// polls through Wait. The result tells the caller whether there was anything to abandon.
bool DateTimeTask::Abandon() const {
    if (_state->Done) return false;
    _state->Done = true;
    _state->Error = "The time request was abandoned";
    _state->Callbacks.clear();
    return true;
}

// --- DateTimeExtensions -------------------------------------------------------------------------

engine::DateTime DateTimeExtensions::MinValue() {
    static const engine::DateTime value(2010, 1, 1);
    return value;
}

engine::DateTime DateTimeExtensions::MaxValue() {
    static const engine::DateTime value(2070, 1, 1);
    return value;
}

void DateTimeExtensions::Init(engine::DateTime dateTime, bool isCheatTime) {
    if (_isInit) {
        DebugExtensions::LogWarming("DateTimeExtensions is already initialised; the second Init is ignored.");
        return;
    }
    // Checked before any field is written, so a throw leaves the clock as it was and Init can be
    // tried again.
    ScheduleManager* host = ScheduleManager::Ins.Get();
    if (!host || !host->GetGameObject().ActiveInHierarchy())
        throw engine::InvalidOperationError("DateTimeExtensions.Init needs an active ScheduleManager");
    _dateTime = dateTime;
    _isCheatTime = isCheatTime;
    host->StartRoutine(IeUpdateDateTime());
    host->StartRoutine(IeUpdateEventHandle());
    // Set last, because the watch routine waits for this flag. It therefore takes its first date
    // from a clock that already has its time and mode.
    _isInit = true;
}

// Adds only the difference between two readings each frame: with last at 10.0 and now at 10.5 the
// clock moves by 0.5 seconds. In cheat mode the routine ends at once, since TimeNow then reads the
// device clock and never looks at _dateTime.
engine::Routine DateTimeExtensions::IeUpdateDateTime() {
    float last = engine::Time::RealtimeSinceStartup();
    for (;;) {
        if (_isCheatTime) co_return;
        const float now = engine::Time::RealtimeSinceStartup();
        _dateTime = _dateTime.Value().AddSeconds(static_cast<double>(now - last));
        last = now;
        co_await engine::NextFrame{};
    }
}

engine::Routine DateTimeExtensions::IeUpdateEventHandle() {
    co_await engine::WaitUntil([] { return _isInit.Value(); });
    engine::DateTime seen = TimeNow().Date();
    for (;;) {
        const engine::DateTime today = TimeNow().Date();
        // Any difference counts, not just a step to the next day. A jump from the 3rd to the 5th
        // raises one event, and so does a date that moves backwards, which can happen in cheat
        // mode when the device clock is set back.
        if (today != seen) {
            seen = today;
            EventDayChange.Invoke();
        }
        co_await engine::WaitForSeconds(1.0f);
    }
}

// Parsing happens inside the try block too, so an unreadable or out-of-range reply takes the same
// way out as a network failure: log, warn, return the device's time.
engine::DateTime DateTimeExtensions::GetInternetDateTime() {
    if (_offline) return engine::DateTime::Now();
    try {
        engine::TcpRequest request;
        request.Host = _daytimeHost;
        request.Port = _daytimePort;
        request.ConnectTimeout = _daytimeConnectTimeout;
        request.ReadTimeout = _daytimeReadTimeout;
        request.MaxBytes = DaytimeMaxReplyBytes;
        // Exchange closes the connection on every path before it returns or throws.
        return ParseDaytimeReply(engine::TcpClient::Exchange(request).Data);
    } catch (const std::exception& e) {
        DebugExtensions::LogException(e);
        // The exception names the failure; this line tells an operator what the game does about it.
        engine::Log::Warning(
            "No internet time (no network, or the time server did not answer): the clock "
            "starts from the device's clock");
        return engine::DateTime::Now();
    }
}

DateTimeTask DateTimeExtensions::GetTimeFromGoogleAsync() {
    DateTimeTask task;
    ScheduleManager* host = ScheduleManager::Ins.Get();
    engine::RoutineHandle routine;
    // The routine gets a copy of the task that shares its state. A request that fails on sending
    // has already completed the task and logged its error by the time this returns, so the IsDone
    // test below keeps it from being reported a second time.
    if (host) routine = host->StartRoutine(IeGetTimeFromGoogle(task, _timeWebServer.Value()));
    // No scheduler, or one whose object is inactive: the routine never ran, so nothing would finish it.
    if (!routine && !task.IsDone()) FailGoogleFetch(task, "No active ScheduleManager to run the request");
    return task;
}

// Logs whatever state the task is in, so call it only while the task is pending. The log line is
// written before the callbacks run.
void DateTimeExtensions::FailGoogleFetch(const DateTimeTask& task, const std::string& message) {
    DebugExtensions::LogError("Error fetching time from Google: " + message);
    task.Fail(message);
}

// Both parameters are taken by value because the routine lives on after the call that started it;
// references could dangle after the first wait.
engine::Routine DateTimeExtensions::IeGetTimeFromGoogle(DateTimeTask task, std::string url) {
    // Torn down with its host before the reply: the awaiting side must not wait for ever.
    struct AbandonGuard {
        // The guard's destructor runs on every exit, including when the suspended routine is
        // destroyed. After a normal exit the task is already done, so Abandon returns false and
        // nothing is logged.
        DateTimeTask Task;
        ~AbandonGuard() {
            if (Task.Abandon()) DebugExtensions::LogError("Error fetching time from Google: " + Task.Error());
        }
    } guard{task};

    std::optional<engine::HttpRequest> request;
    try {
        request.emplace(engine::HttpMethod::Get, url);
        request->Send();
    } catch (const std::exception& e) {
        request.reset();
        FailGoogleFetch(task, e.what());
        co_return;
    }
    // The first look is in the next frame: a reply is never delivered inside the call, even when the
    // server answers before it returns.
    do {
        co_await engine::NextFrame{};
        request->Poll();
    } while (!request->IsDone());

    // The response is copied out before the request is released, so the checks below do not depend
    // on the request. Callbacks then run with this transfer already gone.
    const engine::HttpResponse response = request->Result();
    request.reset();
    if (response.Failed()) {
        FailGoogleFetch(task, response.Error);
        co_return;
    }
    // Reached only when the transfer itself worked. A 404, for example, fails the task with a
    // message ending in 404, and its Date header is not used.
    if (!response.IsSuccessStatus()) {
        FailGoogleFetch(
            task, "Response status code does not indicate success: " + std::to_string(response.StatusCode));
        co_return;
    }
    // Reported without FailGoogleFetch, because this message is logged without the usual prefix.
    const std::optional<std::string> date = response.Header("Date");
    if (!date) {
        DebugExtensions::LogError("Date header not found in response");
        task.Fail("Date header not found in response");
        co_return;
    }
    engine::DateTime value;
    try {
        // The header uses English day and month names, as in "Mon, 15 Jan 2024 12:34:56 GMT", so
        // the invariant culture is needed for it to parse under any device language.
        value = engine::DateTime::Parse(*date, engine::Culture::Invariant()).ToLocalTime();
    } catch (const std::exception& e) {
        FailGoogleFetch(task, e.what());
        co_return;
    }
    task.Succeed(value);
}

bool DateTimeExtensions::IsDateInRange(engine::DateTime target, engine::DateTime start,
                                       engine::DateTime end) {
    // Both ends belong to the range. If start is later than end, no target matches.
    return start <= target && target <= end;
}

// The fraction is cut, not rounded: at 23:59:30.5 the result is 29. It is 86400 exactly at
// midnight and 0 during the last second of the day.
std::int32_t DateTimeExtensions::TotalSecondFromNowToNextDay() {
    const engine::DateTime now = TimeNow();
    const engine::DateTime nextDay = now.Date().AddDays(1);
    return static_cast<std::int32_t>((nextDay - now).TotalSeconds());
}

std::string DateTimeExtensions::Get10Format(int number) {
    // 7 becomes "07", while 12 and 120 are left as they are.
    return number < 10 ? "0" + std::to_string(number) : std::to_string(number);
}

void DateTimeExtensions::GetDayHourMinSecondFormat(engine::TimeSpan timeSpan, std::int32_t& day,
                                                   std::int32_t& hour, std::int32_t& min,
                                                   std::int32_t& second) {
    day = timeSpan.Days();
    hour = timeSpan.Hours();
    min = timeSpan.Minutes();
    second = timeSpan.Seconds();
}

engine::DateTime DateTimeExtensions::GetNextDayInWeek(engine::DateTime startDate,
                                                      engine::DayOfWeek dayOfWeek) {
    // Adding 7 keeps the difference from going negative before the remainder is taken: from Friday
    // to Monday it is (-4 + 7) % 7 = 3 days. The same weekday gives 0, which is turned into 7, so
    // the result is always later than startDate.
    int days = (static_cast<int>(dayOfWeek) - static_cast<int>(startDate.DayOfWeek()) + 7) % 7;
    if (days == 0) days = 7;
    return startDate.AddDays(days);
}

void DateTimeExtensions::SetDaytimeServer(std::string host, std::uint16_t port) {
    _daytimeHost = std::move(host);
    _daytimePort = port;
}

void DateTimeExtensions::SetDaytimeTimeouts(std::chrono::milliseconds connectTimeout,
                                            std::chrono::milliseconds readTimeout) {
    _daytimeConnectTimeout = connectTimeout;
    _daytimeReadTimeout = readTimeout;
}

// Affects later fetches only, since a running one holds its own copy of the URL.
void DateTimeExtensions::SetTimeWebServer(std::string url) {
    _timeWebServer = std::move(url);
}

}  // namespace velmora
