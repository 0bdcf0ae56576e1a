#pragma once
// The four gates of the live World, each made when first asked for there and kept for the life of
// that World (see engine/scene/WorldLocal.h): every World starts with all four open, and a request
// held in one World is never seen in the next. Asking for a gate needs a live World. A gate is closed
// while it holds at least one request (see RequestControl).
//   "sub_logic"      no user in the framework;
//   "main_logic"     held while start-up blocks gameplay;
//   "user_input"     blocks aiming and the buttons that join the pause system;
//   "user_ui_input"  blocks those buttons.
#include <utility>

#include "engine/scene/WorldLocal.h"
#include "velmora/Core/RequestControl/RequestControl.h"

namespace velmora {

class Game {
public:
    static RequestControl& SubLogicRequestControl() { return _subLogicRequestControl.Ref(); }
    static RequestControl& MainLogicRequestControl() { return _mainLogicRequestControl.Ref(); }
    static RequestControl& UserInputRequestControl() { return _userInputRequestControl.Ref(); }
    static RequestControl& UserUIInputRequestControl() { return _userUIInputRequestControl.Ref(); }

    // True while "user_ui_input" or "user_input" holds a request.
    static bool IsButtonInputPausing() {
        return UserUIInputRequestControl().IsHasRequest() || UserInputRequestControl().IsHasRequest();
    }

private:
    static inline engine::WorldLocal<RequestControl> _subLogicRequestControl{std::in_place, "sub_logic"};
    static inline engine::WorldLocal<RequestControl> _mainLogicRequestControl{std::in_place, "main_logic"};
    static inline engine::WorldLocal<RequestControl> _userInputRequestControl{std::in_place, "user_input"};
    static inline engine::WorldLocal<RequestControl> _userUIInputRequestControl{std::in_place,
                                                                                "user_ui_input"};
};

// Markers for game configuration members; nothing reads them.
struct GameConfigAttribute {};
struct RemoveConfigAttribute {};

}  // namespace velmora
