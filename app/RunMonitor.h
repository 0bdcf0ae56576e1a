#pragma once
// What the program reports about a run: one line per level, a summary, the event log written out,
// and whether play has stalled.
//
// Rules:
// - Construction sets the game's event log sink (see _Game/Scripts/Anal/GameEventLog.h) on the live
//   World, so the monitor is made after the World and goes before it. It also adds a start-up hook by
//   which the World being booted gets its observers (they stay with the World and do nothing once the
//   monitor has gone; the hook is removed at destruction): one on the
//   analytics facade's input (velmora::Anal::EventInput, which binds no back end, so the game's own
//   back end still binds first), one on the attribution SDK (engine::AttributionSdk) and one on the
//   analytics SDK (engine::AnalyticsSdk::EventLogged: what the analytics back end delivered).
//   Each game entry, analytics event and attribution call is written at once, in the order they
//   happen, as one JSON line with its scaled game time, to the events file when one is open (and
//   flushed, so a run that is stopped keeps what happened); nothing is kept in memory:
//     game entry:         {"time":T,"event":NAME,FIELD:TEXT,...}
//     coins changed:      {"time":T,"event":"coins","delta":TEXT,"count":TEXT,"source":TEXT}, a game
//                         entry for every change of the saved coins (delta and the new count as
//                         decimal texts); source is what paid or took them: "win" (a level won),
//                         "x5" (the victory panel's five-fold claim), "ad" (a coin ad of the
//                         bow-progress panel or the shop), "purchase" (a bow bought), "cheat" (the
//                         debug panel). The deltas of a fresh run add up to the saved count.
//     bow unlocked:       {"time":T,"event":"bow_unlocked","bow":NAME,"how":TEXT}, a game entry for
//                         every bow added to the unlocked list (NAME its asset's name; the standard
//                         bow of a fresh record is given, not unlocked): "coins" (the bow-progress
//                         panel's coin claim), "ad" (its rewarded claim), "shop" (the shop's random
//                         purchase), "unlock" (any other unlock).
//     analytics event:    {"time":T,"event":NAME,KEY:VALUE,...} as the game logged it (texts, numbers,
//                         booleans, null for a parameter holding nothing; a repeated key keeps its
//                         first value, as the facade does; a non-finite number is written as its text)
//     attribution event:  {"time":T,"attribution":NAME,"values":{KEY:TEXT,...}}
//     attribution report: {"time":T,"attribution":"ad_revenue","monetization_network":TEXT,
//                          "mediation_network":N,"currency":TEXT,"revenue":NUMBER,"values":{...}}
//     analytics delivery: {"time":T,"analytics_sdk":NAME,"received":U,"parameters":{KEY:VALUE,...}}
//                         one event the analytics SDK received, U the unscaled time it was received
//                         (the facade queues events until its back end binds, so U can lie after
//                         the facade's line of the same event), its parameters in the order sent
//                         (texts, whole numbers, numbers; a repeated name keeps its first value)
//     start-up step:      {"time":T,"startup":"gate_open"} the first frame after which the start-up gate
//                         (velmora::App::AppDependencyController) holds an entry and reports ready;
//                         {"time":T,"startup":"loading_closed"} the first frame after which the loading
//                         screen (game::GameLoadingManager), once seen, is gone. Each at most once a run.
//   Destruction removes the sink and closes the file. A write that fails closes the file and stops
//   the writing: EventsFailed() holds from then on and EventsError() says what failed (the program
//   stops the run).
// - AfterFrame() is called after every World step. A new running level (GamePlayManager::Ins) starts
//   a level record: its number (the save record's CurrentLevel then), its template's name, its start
//   (scaled game time) and its shots (each new shot time of the player's bow). The frame in which it
//   is won prints "level N  TEMPLATE  S s  K shots  won" to the report stream; a level replaced
//   before it is won prints "... left". Finish() prints the running level as "... unfinished" when
//   it is not won, then "summary: W levels won, K shots, S s of game time".
// - Progress is the game's own "target_ticked" or "level_won" entry (never an analytics event, whose
//   delivery a back end may queue or fail), or a level seen won. Stalled() holds once StallSeconds of
//   unscaled game time have passed since the last progress (or since the run began).
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {
struct AttributionCall;
}
namespace game {
class GamePlayManager;
class WeaponController;
struct GameEventLogEntry;
}  // namespace game

namespace app {

class RunMonitor {
public:
    static constexpr double StallSeconds = 120;

    explicit RunMonitor(std::FILE* report);
    ~RunMonitor();
    RunMonitor(const RunMonitor&) = delete;
    RunMonitor& operator=(const RunMonitor&) = delete;

    // Opens (truncates) the events file; false with a message in error when it cannot.
    bool OpenEvents(const std::string& path, std::string& error);
    void AfterFrame();
    void Finish();

    bool EventsFailed() const { return !_eventsError.empty(); }
    const std::string& EventsError() const { return _eventsError; }
    int Won() const { return _won; }
    int Shots() const { return _shots; }
    bool Stalled() const;

private:
    void OnEntry(const game::GameEventLogEntry& entry);
    void Observe();
    void Write(const std::string& line);
    void Report(const char* result);
    void WatchStartup();

    std::FILE* _report;
    std::FILE* _events = nullptr;
    std::string _eventsPath;
    std::string _eventsError;
    int _startupHook = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    engine::Handle<game::GamePlayManager> _level;
    bool _reported = true;
    std::int32_t _levelNumber = 0;
    std::string _template;
    double _levelStart = 0;
    int _levelShots = 0;
    engine::Handle<game::WeaponController> _bow;
    float _lastShot = std::numeric_limits<float>::lowest();
    int _won = 0;
    int _shots = 0;
    double _lastProgress = 0;
    bool _gateOpen = false;
    bool _loadingSeen = false;
    bool _loadingClosed = false;
};

}  // namespace app
