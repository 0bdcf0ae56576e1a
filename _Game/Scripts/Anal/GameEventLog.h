#pragma once
// The program's event log: what happened in play, in order, with the scaled game time of each entry,
// for the program to write out as JSON lines (one object per line). Until the analytics facade
// exists it is where the analytics bridge's level events go; the running level adds its own entries
// (an emoji hit, a couple made, a target ticked).
//
// Rules:
// - Add(event, fields) appends {"time": <Time::TimeAsDouble() at the call>, "event": event, then the
//   fields in the order given, each a text}. Entries are never changed or reordered.
// - ToJsonLines() gives every entry as one compact JSON object per line, each line ended by "\n";
//   keys appear in the order above. Clear() forgets every entry (a new run, or a test).
// - Process-wide, main thread only.
#include <string>
#include <utility>
#include <vector>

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
    static const std::vector<GameEventLogEntry>& Entries() { return _entries; }
    static std::string ToJsonLines();
    static void Clear() { _entries.clear(); }

private:
    static inline std::vector<GameEventLogEntry> _entries;
};

}  // namespace game
