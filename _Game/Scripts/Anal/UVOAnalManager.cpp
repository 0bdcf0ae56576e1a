#include "_Game/Scripts/Anal/UVOAnalManager.h"

#include "_Game/Scripts/Anal/GameEventLog.h"

namespace game {

void UVOAnalManager::checkpoint_level(const std::string& check_point) {
    GameEventLog::Add("checkpoint_level", {{"level", check_point}});
}

void UVOAnalManager::g_game_start(const std::string& level) {
    GameEventLog::Add("g_game_start", {{"level", level}});
}

void UVOAnalManager::g_game_end(const std::string& level, bool isWin) {
    GameEventLog::Add("g_game_end", {{"level", level}, {"result", isWin ? "win" : "lose"}});
}

}  // namespace game
