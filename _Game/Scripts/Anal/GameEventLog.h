#pragma once
// The program's event log: what happened in play, in order, with the scaled game time of each entry,
// for the program to write out as JSON lines (one object per line). The running level adds its own
// entries (an emoji hit, a couple made, a target ticked, a level won); analytics events go through the
// analytics facade instead, where the program watches them.
//
// Rules:
// - Add(event, fields) appends {"time": <Time::TimeAsDouble() at the call>, "event": event, then the
//   fields in the order given, each a text}. Entries are never changed or reordered.
// - ToJsonLines() gives every entry as one compact JSON object per line, each line ended by "\n";
//   keys appear in the order above (ToJsonLine(entry) gives one such line). The time is written as
//   the shortest decimal that reads back as the same double, so one run's stepped times give the
//   same bytes every time. Clear() forgets every entry (a new run, or a test).
// - SetSink(sink): while a sink is set, each entry goes to it as it is added and is not kept (a long
//   run's memory stays bounded; Entries() stays as it was); SetSink({}) goes back to keeping them.
// - The entries and the sink belong to the live World (see engine/scene/WorldLocal.h): each World
//   starts with no entry and no sink, and nothing carries over to the next. Add and SetSink need a
//   live World; Entries, ToJsonLines and Clear with none see no entry. Main thread only.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/WorldLocal.h"

namespace game {

struct GameEventLogEntry {
    double Time = 0;
    std::string Event;
    std::vector<std::pair<std::string, std::string>> Fields;

    // The field's text, or an empty text when the entry has no such field.
    std::string Field(const std::string& key) const;
};

class GameEventLog {
public:
    GameEventLog() = delete;

    static void Add(std::string event, std::vector<std::pair<std::string, std::string>> fields = {});
    static const std::vector<GameEventLogEntry>& Entries() { return _entries.Value(); }
    static std::string ToJsonLines();
    static std::string ToJsonLine(const GameEventLogEntry& entry);
    static void Clear() {
        if (_entries.Peek()) _entries->clear();
    }
    static void SetSink(std::function<void(const GameEventLogEntry&)> sink) { _sink = std::move(sink); }

private:
    static inline engine::WorldLocal<std::vector<GameEventLogEntry>> _entries;
    static inline engine::WorldLocal<std::function<void(const GameEventLogEntry&)>> _sink;
};

}  // namespace game
