#pragma once
// The game's analytics bridge. Only its three level events stand here; until the analytics facade
// exists they go to the program's event log (GameEventLog), under the analytics event's own name and
// with its own parameters:
//   checkpoint_level(check_point) -> "checkpoint_level" {"level": check_point}
//   g_game_start(level)           -> "g_game_start" {"level": level}
//   g_game_end(level, isWin)      -> "g_game_end" {"level": level, "result": "win" or "lose"}
// Callers pass the level as the current level number in decimal text.
//
// Reached through Ins() (Singleton): a scene may hold it; otherwise the first Ins() creates it.
#include <string>

#include "velmora/Core/Obj/Singleton.h"

namespace game {

class UVOAnalManager : public velmora::Singleton<UVOAnalManager> {
public:
    void checkpoint_level(const std::string& check_point);
    void g_game_start(const std::string& level);
    void g_game_end(const std::string& level, bool isWin);

protected:
    void OnCreateSingleton() override {}
};

}  // namespace game
