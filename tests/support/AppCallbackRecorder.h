#pragma once
// A behaviour that writes the application callbacks it hears ("focus", "unfocus", "pause", "resume")
// into the list it is given, in the order they arrive.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace testsupport {

class AppCallbackRecorder : public engine::Behaviour {
public:
    std::vector<std::string>* Heard = nullptr;
    void OnApplicationFocus(bool focus) override { Heard->push_back(focus ? "focus" : "unfocus"); }
    void OnApplicationPause(bool paused) override { Heard->push_back(paused ? "pause" : "resume"); }
};

}  // namespace testsupport
