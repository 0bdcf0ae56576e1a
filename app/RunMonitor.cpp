/*
 * Turns game callbacks and per-frame polling into two outputs: JSON lines in an optional events
 * file and plain text lines on the report stream. The callbacks set up by the constructor and
 * Observe build a line and hand it to Write, while AfterFrame compares the current level and bow
 * with those it saw last and prints through Report. _events doubles as the switch for the file:
 * null means no line is written, and a failed Write sets it back to null. _reported tells whether
 * the current level record has had its line, so a record gets at most one.
 */
#include "app/RunMonitor.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "_Game/Scripts/Anal/GameEventLog.h"
#include "_Game/Scripts/GamePlay/Character/MainCharacterController.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/GamePlay/Weapon/WeaponController.h"
#include "_Game/Scripts/UI/GameLoadingManager.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/data/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "velmora/Core/App/App.h"
#include "velmora/_Game/Anal/Anal.h"

namespace app {

namespace {

// JSON has no literal for a non-finite number, so these become strings: negative infinity is
// written as "-Infinity" in quotes.
nlohmann::ordered_json Number(double value) {
    if (std::isfinite(value)) return value;
    return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
}

nlohmann::ordered_json ParameterValue(const velmora::Anal::AnalParameter::ValueType& value) {
    // One exact overload per alternative keeps a bool or a 64-bit integer from being converted to
    // double on its way into the JSON.
    struct Visitor {
        nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
        nlohmann::ordered_json operator()(const std::string& text) const { return text; }
        nlohmann::ordered_json operator()(double number) const { return Number(number); }
        nlohmann::ordered_json operator()(std::int64_t number) const { return number; }
        nlohmann::ordered_json operator()(bool flag) const { return flag; }
    };
    return std::visit(Visitor{}, value);
}

std::string AnalyticsLine(const std::string& name, const velmora::Anal::ParameterList& parameters) {
    nlohmann::ordered_json line;
    line["time"] = engine::Time::TimeAsDouble();
    line["event"] = name;
    // The first value of a key wins, and "time" and "event" are already set, so a parameter with
    // either name is dropped too.
    for (const auto& parameter : parameters)
        if (!line.contains(parameter.Key)) line[parameter.Key] = ParameterValue(parameter.Value);
    return engine::Json::Dump(line) + '\n';
}

std::string AttributionLine(const engine::AttributionCall& call) {
    nlohmann::ordered_json line;
    line["time"] = engine::Time::TimeAsDouble();
    line["attribution"] = call.Name;
    if (call.CallKind == engine::AttributionCall::Kind::Revenue) {
        line["monetization_network"] = call.Revenue.MonetizationNetwork;
        line["mediation_network"] = static_cast<std::int32_t>(call.Revenue.Mediation);
        line["currency"] = call.Revenue.CurrencyCode;
        line["revenue"] = Number(call.Revenue.Revenue);
    }
    // Made an object explicitly: a default-constructed value would be written as null, not {},
    // when the call carries no values.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, text] : call.Values)
        if (!values.contains(key)) values[key] = text;
    line["values"] = std::move(values);
    return engine::Json::Dump(line) + '\n';
}

std::string DeliveryLine(const engine::AnalyticsLoggedEvent& event) {
    nlohmann::ordered_json line;
    line["time"] = engine::Time::TimeAsDouble();
    line["analytics_sdk"] = event.Name;
    line["received"] = Number(event.Time);
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& parameter : event.Parameters) {
        if (parameters.contains(parameter.Name)) continue;
        std::visit(
            [&](const auto& value) {
                // Only doubles can be non-finite, so only they go through Number; the other types
                // are stored as they are.
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>)
                    parameters[parameter.Name] = Number(value);
                else
                    parameters[parameter.Name] = value;
            },
            parameter.Value);
    }
    line["parameters"] = std::move(parameters);
    return engine::Json::Dump(line) + '\n';
}

}  // namespace

RunMonitor::RunMonitor(std::FILE* report) : _report(report) {
    game::GameEventLog::SetSink([this](const game::GameEventLogEntry& entry) { OnEntry(entry); });
    _startupHook =
        engine::World::AddStartupHook(engine::StartupPhase::AfterCodeLoaded, [this] { Observe(); });
}

// The sink and the hook hold a bare this and are taken back here. The observers added by Observe
// are silenced through _alive instead; each shares ownership of that flag, so it can still be read
// after the monitor is gone.
RunMonitor::~RunMonitor() {
    *_alive = false;
    engine::World::RemoveStartupHook(_startupHook);
    game::GameEventLog::SetSink({});
    if (_events) std::fclose(_events);
}

bool RunMonitor::OpenEvents(const std::string& path, std::string& error) {
    // The new file is opened before the old one is closed, so a failure leaves the current events
    // file in use.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write the events file '" + path + "': " + std::strerror(errno);
        return false;
    }
    if (_events) std::fclose(_events);
    _events = file;
    _eventsPath = path;
    _eventsError.clear();
    return true;
}

// The observers stay with the World, which may outlive the monitor: each asks whether it is still there.
void RunMonitor::Observe() {
    // *alive has to be tested before _events, which is read through this and must not be touched
    // once the monitor is destroyed.
    velmora::Anal::EventInput().Add(
        [this, alive = _alive](const std::string& name, const velmora::Anal::ParameterList& parameters) {
            if (*alive && _events) Write(AnalyticsLine(name, parameters));
        });
    engine::AttributionSdk::Received().Add([this, alive = _alive](const engine::AttributionCall& call) {
        if (*alive && _events) Write(AttributionLine(call));
    });
    engine::AnalyticsSdk::EventLogged().Add(
        [this, alive = _alive](const engine::AnalyticsLoggedEvent& event) {
            if (*alive && _events) Write(DeliveryLine(event));
        });
}

void RunMonitor::Write(const std::string& line) {
    // Cleared so that an error left by an earlier call is not reported as the cause of this
    // failure. Callers check _events first, as it is used here untested.
    errno = 0;
    if (std::fwrite(line.data(), 1, line.size(), _events) == line.size() && std::fflush(_events) == 0) return;
    _eventsError = "cannot write the events file '" + _eventsPath +
                   "': " + (errno != 0 ? std::strerror(errno) : "write failed");
    std::fclose(_events);
    _events = nullptr;
}

void RunMonitor::OnEntry(const game::GameEventLogEntry& entry) {
    if (_events) Write(game::GameEventLog::ToJsonLine(entry));
    if (entry.Event == "target_ticked" || entry.Event == "level_won")
        _lastProgress = engine::Time::UnscaledTimeAsDouble();
}

bool RunMonitor::Stalled() const {
    // With the last progress at 30 s, this holds from 150 s of unscaled time on.
    return engine::Time::UnscaledTimeAsDouble() - _lastProgress >= StallSeconds;
}

void RunMonitor::Report(const char* result) {
    // The duration is scaled time since the record began: a start at 12.5 s reported at 40 s
    // prints 27.50 s.
    std::fprintf(_report, "level %d  %s  %.2f s  %d shots  %s\n", static_cast<int>(_levelNumber),
                 _template.c_str(), engine::Time::TimeAsDouble() - _levelStart, _levelShots, result);
    std::fflush(_report);
    _reported = true;
}

void RunMonitor::WatchStartup() {
    auto line = [](const char* step) {
        nlohmann::ordered_json json;
        json["time"] = engine::Time::TimeAsDouble();
        json["startup"] = step;
        return engine::Json::Dump(json) + '\n';
    };
    if (!_gateOpen) {
        const velmora::AppDependencyController& gate = velmora::App::AppDependencyController();
        if (!gate.AppDependencyInfos.empty() && gate.IsOk()) {
            _gateOpen = true;
            if (_events) Write(line("gate_open"));
        }
    }
    if (!_loadingClosed) {
        const bool there = engine::FindObjectOfType<game::GameLoadingManager>() != nullptr;
        // Remembered because the screen is also absent before it first appears, which must not
        // count as closed.
        _loadingSeen = _loadingSeen || there;
        if (_loadingSeen && !there) {
            _loadingClosed = true;
            if (_events) Write(line("loading_closed"));
        }
    }
}

void RunMonitor::AfterFrame() {
    WatchStartup();
    game::GamePlayManager* level = game::GamePlayManager::Ins.Get();
    // While no level exists the old record stays open; it is closed only when another level takes
    // its place.
    if (level != _level.Get() && level) {
        // Must run before the fields below are reset, since it prints them. _reported starts out
        // true, so the first level does not print a line for a record that never existed.
        if (!_reported) Report("left");
        _level = level;
        _reported = false;
        _levelShots = 0;
        _levelStart = engine::Time::TimeAsDouble();
        game::UserManager* user = game::UserManager::Ins.Get();
        _levelNumber = user ? user->UserData().LevelData.CurrentLevel : 0;
        _template.clear();
        if (game::LevelController* copy = level->CurLevel()) {
            _template = copy->GetGameObject().Name();
            const std::string clone = "(Clone)";
            // "Level_3(Clone)" becomes "Level_3"; a name that is nothing but the suffix is kept,
            // so the template is not left empty.
            if (_template.size() > clone.size() && _template.ends_with(clone))
                _template.resize(_template.size() - clone.size());
        }
    }
    auto* player = engine::FindObjectOfType<game::MainCharacterController>();
    game::WeaponController* bow = player ? player->Weapon() : nullptr;
    // A bow seen for the first time only supplies the time to compare with, so shots it fired
    // earlier are not counted. After that, a changed fire time counts as one shot per call.
    if (bow != _bow.Get()) {
        _bow = bow;
        _lastShot = bow ? bow->LastFireTime() : std::numeric_limits<float>::lowest();
    } else if (bow && bow->LastFireTime() != _lastShot) {
        _lastShot = bow->LastFireTime();
        ++_shots;
        ++_levelShots;
    }
    // Checked after the shot count, so a shot detected in the winning frame is part of the level's
    // line.
    if (level && !_reported && level->IsWin()) {
        ++_won;
        _lastProgress = engine::Time::UnscaledTimeAsDouble();
        Report("won");
    }
}

void RunMonitor::Finish() {
    if (_level.Get() && !_reported) Report("unfinished");
    std::fprintf(_report, "summary: %d levels won, %d shots, %.2f s of game time\n", _won, _shots,
                 engine::Time::TimeAsDouble());
    std::fflush(_report);
}

}  // namespace app
