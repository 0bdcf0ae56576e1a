/*
 * Stamps each event with game time, then hands it to the sink or, without one, to the kept list
 * that ToJsonLines turns into text.
 */
#include "_Game/Scripts/Anal/GameEventLog.h"

#include <nlohmann/json.hpp>

#include "engine/data/Json.h"
#include "engine/scene/Time.h"

namespace game {

std::string GameEventLogEntry::Field(const std::string& key) const {
    // The first match wins when a key appears twice.
    for (const auto& [k, v] : Fields)
        if (k == key) return v;
    return {};
}

void GameEventLog::Add(std::string event, std::vector<std::pair<std::string, std::string>> fields) {
    GameEventLogEntry entry{engine::Time::TimeAsDouble(), std::move(event), std::move(fields)};
    if (const auto& sink = _sink.Value()) {
        sink(entry);
        return;
    }
    _entries->push_back(std::move(entry));
}

std::string GameEventLog::ToJsonLine(const GameEventLogEntry& entry) {
    nlohmann::ordered_json line;
    line["time"] = entry.Time;
    line["event"] = entry.Event;
    // A field named "time" or "event" replaces the value set above; of two equal keys the last
    // stays.
    for (const auto& [key, value] : entry.Fields) line[key] = value;
    return engine::Json::Dump(line) + '\n';
}

std::string GameEventLog::ToJsonLines() {
    std::string out;
    for (const auto& entry : _entries.Value()) out += ToJsonLine(entry);
    return out;
}

}  // namespace game
