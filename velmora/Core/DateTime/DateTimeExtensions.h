#pragma once
// The trusted clock, internet time and date helpers.
//
// Contract:
// - TimeNow() is the device's local time (engine::DateTime::Now(), so a test's engine::WallClock
//   source drives it) until Init; after Init with isCheatTime false it is the time handed to Init,
//   advanced every frame by the real time that has elapsed (engine::Time::RealtimeSinceStartup,
//   deltas taken in 32-bit floats), so neither a change of the device clock nor the time scale
//   moves it. After Init with isCheatTime true it stays on the device clock for the rest of the run.
//   TimeNow() allocates nothing.
// - Init(dateTime, isCheatTime) needs a live ScheduleManager::Ins on an active object: it starts two
//   routines on it, the advance (IeUpdateDateTime) and the day-change watch (IeUpdateEventHandle),
//   then marks the clock initialised. Without one it throws InvalidOperationError and changes
//   nothing. The routines end only with the scheduler's object.
//   A second Init only logs a warning: the first time and mode stay, no routine is added.
// - EventDayChange is raised when the date of TimeNow() differs from the date the watch saw last.
//   The watch takes its first date in the routines phase of the frame after Init (so Init itself
//   raises nothing) and then compares once every second of scaled time: a midnight crossing is
//   reported once, within about a second; while the time scale is 0 the watch does not run.
// - GetInternetDateTime() blocks the caller for one Daytime (RFC 867) exchange with the configured
//   server: connect and read each bounded by their time-outs, a reply of at most
//   DaytimeMaxReplyBytes read until the server closes. The 17 characters at offset 7 are read as
//   "yy-MM-dd HH:mm:ss" in UTC (the year 2000 + yy) and returned as local time. Any failure (name
//   not resolved, refused, time-out, oversized or short reply, text that does not match, a time
//   outside MinValue()..MaxValue()) is logged as one exception, followed by one warning that the clock
//   falls back to the device's clock, and the device's local time is returned instead. The reply is ASCII by
//   the protocol; offsets count bytes. A reply that is short or holds no time there is quoted in the logged
//   message (its first 64 bytes) with every byte that is not printable ASCII (and the backslash and double
//   quote) written as \xNN, so a peer's text can never put a control sequence (an escape, a line break) into
//   the log.
// - GetTimeFromGoogleAsync() sends a GET for the configured web server's URL and returns at once a
//   DateTimeTask. The transfer is polled by a routine on ScheduleManager::Ins, once a frame from the
//   frame after the call, so a reply (and any failure the transfer reports) is delivered later. The
//   task succeeds with the reply's "Date" header (read as an absolute time) in local time; it fails
//   on a transfer failure, a non-success status, a "Date" that does not parse (each logging the
//   error "Error fetching time from Google: " + the failure's message) and on a missing header
//   (logging "Date header not found in response"). Only a failure known before any transfer (no
//   active scheduler, a request the client refuses to build or send) completes the task inside the
//   call. The request is released before the task completes.
// - DateTimeTask: a shared handle to one outcome. OnComplete(callback) runs the callback once with
//   (value, "") on success or (nullopt, message) on failure: when the task completes, or at once
//   when it already has; callbacks run in the order they were added, and one that throws is logged
//   as an exception and does not stop the others (nor reaches the caller). Wait() is a routine wait:
//   `co_await task.Wait();` goes on once the task is done. If the scheduler is torn down before the reply
//   arrives (the end of the World), the task is marked failed ("The time request was abandoned") and its
//   callbacks are dropped unrun, since nothing that could receive them is still live.
// - SetOffline(true) makes GetInternetDateTime() return the device's local time at once, with no
//   connection made and nothing logged: the device has been told to do without internet time.
// - The clock, EventDayChange and the settings (SetDaytimeServer, SetDaytimeTimeouts,
//   SetTimeWebServer, SetOffline) belong to the live World (see engine/scene/WorldLocal.h): every
//   World starts with the clock uninitialised, no EventDayChange handler and the default settings,
//   and nothing carries over to the next World. Settings are read at each call. Rule for settings a
//   program knows before its World exists (a Daytime server, offline mode from the command line):
//   it keeps them until it has created its World and sets them right after, before Boot; a setter
//   called with no World throws std::logic_error, so a setting can never be lost silently.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/scene/Routine.h"
#include "engine/scene/WorldLocal.h"
#include "engine/text/DateTime.h"
#include "velmora/Core/SequeneAction/WorldSequeneEvent.h"

namespace velmora {

class DateTimeTask {
public:
    using Callback = engine::Action<std::optional<engine::DateTime>, std::string>;

    DateTimeTask();

    bool IsDone() const { return _state->Done; }
    bool IsSucceeded() const { return _state->Done && _state->Value.has_value(); }
    const std::optional<engine::DateTime>& Result() const { return _state->Value; }
    const std::string& Error() const { return _state->Error; }

    void OnComplete(Callback callback) const;
    engine::WaitUntil Wait() const;

private:
    friend class DateTimeExtensions;

    struct State {
        bool Done = false;
        std::optional<engine::DateTime> Value;
        std::string Error;
        std::vector<Callback> Callbacks;
    };

    void Succeed(engine::DateTime value) const;
    void Fail(std::string error) const;
    void Complete() const;
    void Deliver(const Callback& callback) const;
    // Marks a still pending task failed without running its callbacks; true when it was pending.
    bool Abandon() const;

    std::shared_ptr<State> _state;
};

class DateTimeExtensions {
public:
    DateTimeExtensions() = delete;

    static constexpr std::size_t DaytimeMaxReplyBytes = 1024;

    static engine::DateTime MinValue();
    static engine::DateTime MaxValue();
    static inline WorldSequeneEvent<> EventDayChange;

    static engine::DateTime TimeNow() {
        return _isInit && !_isCheatTime ? _dateTime.Value() : engine::DateTime::Now();
    }
    static bool IsInit() { return _isInit; }
    static void Init(engine::DateTime dateTime, bool isCheatTime = false);

    static engine::DateTime GetInternetDateTime();
    static DateTimeTask GetTimeFromGoogleAsync();

    static bool IsDateInRange(engine::DateTime target, engine::DateTime start, engine::DateTime end);
    static std::int32_t TotalSecondFromNowToNextDay();
    static std::string Get10Format(int number);
    static void GetDayHourMinSecondFormat(engine::TimeSpan timeSpan, std::int32_t& day, std::int32_t& hour,
                                          std::int32_t& min, std::int32_t& second);
    static engine::DateTime GetNextDayInWeek(engine::DateTime startDate, engine::DayOfWeek dayOfWeek);

    static void SetDaytimeServer(std::string host, std::uint16_t port);
    static void SetDaytimeTimeouts(std::chrono::milliseconds connectTimeout,
                                   std::chrono::milliseconds readTimeout);
    static void SetTimeWebServer(std::string url);
    static void SetOffline(bool offline) { _offline = offline; }
    static bool IsOffline() { return _offline; }
    static const std::string& DaytimeHost() { return _daytimeHost; }
    static std::uint16_t DaytimePort() { return _daytimePort; }
    static const std::string& TimeWebServer() { return _timeWebServer; }

private:
    static constexpr const char* DefaultDaytimeHost = "time.nist.gov";
    static constexpr std::uint16_t DefaultDaytimePort = 13;
    static constexpr std::chrono::milliseconds DefaultDaytimeTimeout{3000};
    static constexpr const char* DefaultTimeWebServer = "https://www.google.com/";

    static engine::Routine IeUpdateDateTime();
    static engine::Routine IeUpdateEventHandle();
    static engine::Routine IeGetTimeFromGoogle(DateTimeTask task, std::string url);
    static void FailGoogleFetch(const DateTimeTask& task, const std::string& message);

    static inline engine::WorldLocal<engine::DateTime> _dateTime;
    static inline engine::WorldLocal<bool> _isInit{false};
    static inline engine::WorldLocal<bool> _isCheatTime{false};

    static inline engine::WorldLocal<std::string> _daytimeHost{DefaultDaytimeHost};
    static inline engine::WorldLocal<bool> _offline{false};
    static inline engine::WorldLocal<std::uint16_t> _daytimePort{DefaultDaytimePort};
    static inline engine::WorldLocal<std::chrono::milliseconds> _daytimeConnectTimeout{DefaultDaytimeTimeout};
    static inline engine::WorldLocal<std::chrono::milliseconds> _daytimeReadTimeout{DefaultDaytimeTimeout};
    static inline engine::WorldLocal<std::string> _timeWebServer{DefaultTimeWebServer};
};

}  // namespace velmora
