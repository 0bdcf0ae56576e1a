#include "app/RunMonitor.h"

#include <cerrno>
#include <cstring>

#include "_Game/Scripts/Anal/GameEventLog.h"
#include "_Game/Scripts/GamePlay/Character/MainCharacterController.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/GamePlay/Weapon/WeaponController.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace app {

RunMonitor::RunMonitor(std::FILE* report) : _report(report) {
    game::GameEventLog::SetSink([this](const game::GameEventLogEntry& entry) { OnEntry(entry); });
}

RunMonitor::~RunMonitor() {
    game::GameEventLog::SetSink({});
    if (_events) std::fclose(_events);
}

bool RunMonitor::OpenEvents(const std::string& path, std::string& error) {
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

void RunMonitor::OnEntry(const game::GameEventLogEntry& entry) {
    if (_events) {
        const std::string line = game::GameEventLog::ToJsonLine(entry);
        errno = 0;
        if (std::fwrite(line.data(), 1, line.size(), _events) != line.size() || std::fflush(_events) != 0) {
            _eventsError = "cannot write the events file '" + _eventsPath +
                           "': " + (errno != 0 ? std::strerror(errno) : "write failed");
            std::fclose(_events);
            _events = nullptr;
        }
    }
    if (entry.Event == "target_ticked" || (entry.Event == "g_game_end" && entry.Field("result") == "win"))
        _lastProgress = engine::Time::UnscaledTimeAsDouble();
}

bool RunMonitor::Stalled() const {
    return engine::Time::UnscaledTimeAsDouble() - _lastProgress >= StallSeconds;
}

void RunMonitor::Report(const char* result) {
    std::fprintf(_report, "level %d  %s  %.2f s  %d shots  %s\n", static_cast<int>(_levelNumber),
                 _template.c_str(), engine::Time::TimeAsDouble() - _levelStart, _levelShots, result);
    std::fflush(_report);
    _reported = true;
}

void RunMonitor::AfterFrame() {
    game::GamePlayManager* level = game::GamePlayManager::Ins.Get();
    if (level != _level.Get() && level) {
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
            if (_template.size() > clone.size() && _template.ends_with(clone))
                _template.resize(_template.size() - clone.size());
        }
    }
    auto* player = engine::FindObjectOfType<game::MainCharacterController>();
    game::WeaponController* bow = player ? player->Weapon() : nullptr;
    if (bow != _bow.Get()) {
        _bow = bow;
        _lastShot = bow ? bow->LastFireTime() : std::numeric_limits<float>::lowest();
    } else if (bow && bow->LastFireTime() != _lastShot) {
        _lastShot = bow->LastFireTime();
        ++_shots;
        ++_levelShots;
    }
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
