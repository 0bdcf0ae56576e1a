#pragma once
// The four process-wide gates, each made when first asked for and kept for the whole run. A gate is
// closed while it holds at least one request (see RequestControl). Tests open them again with
// ClearRequests().
//   "sub_logic"      no user in the framework;
//   "main_logic"     held while start-up blocks gameplay;
//   "user_input"     blocks aiming and the buttons that join the pause system;
//   "user_ui_input"  blocks those buttons.
#include "velmora/Core/RequestControl/RequestControl.h"

namespace velmora {

class Game {
public:
    static RequestControl& SubLogicRequestControl() {
        static RequestControl _subLogicRequestControl{"sub_logic"};
        return _subLogicRequestControl;
    }
    static RequestControl& MainLogicRequestControl() {
        static RequestControl _mainLogicRequestControl{"main_logic"};
        return _mainLogicRequestControl;
    }
    static RequestControl& UserInputRequestControl() {
        static RequestControl _userInputRequestControl{"user_input"};
        return _userInputRequestControl;
    }
    static RequestControl& UserUIInputRequestControl() {
        static RequestControl _userUIInputRequestControl{"user_ui_input"};
        return _userUIInputRequestControl;
    }

    // True while "user_ui_input" or "user_input" holds a request.
    static bool IsButtonInputPausing() {
        return UserUIInputRequestControl().IsHasRequest() || UserInputRequestControl().IsHasRequest();
    }
};

// Markers for game configuration members; nothing reads them.
struct GameConfigAttribute {};
struct RemoveConfigAttribute {};

}  // namespace velmora
