/*
 * Forwards the facade's events to the analytics SDK: a routine started in Awake() waits for the
 * dependency check to succeed, then binds OnLogEvent(), which converts each parameter list and
 * sends it.
 */
#include "velmora/_Game/Vendors/Google/FireBase/FireBaseAnalManager.h"

#include <variant>
#include <vector>

#include "engine/sdk/AnalyticsSdk.h"
#include "velmora/_Game/Vendors/Google/FireBase/FirebaseManager.h"

namespace velmora {

void FireBaseAnalManager::Awake() {
    StartRoutine(IeInitialize());
}

engine::Routine FireBaseAnalManager::IeInitialize() {
    // The test captures nothing and reads the World's shared state, so it does not matter which
    // component of the World ran the check.
    co_await engine::WaitUntil([] { return FirebaseManager::IsInitSuccess(); });
    Anal::Bind("Firebase", Anal::Subscriber(&FireBaseAnalManager::OnLogEvent));
}

void FireBaseAnalManager::OnLogEvent(const std::string& eventName, const Anal::ParameterList& parameters) {
    if (!FirebaseManager::IsInit()) return;
    std::vector<engine::AnalyticsParameter> converted;
    converted.reserve(parameters.size());
    for (const Anal::AnalParameter& parameter : parameters) {
        // get_if gives null unless the value holds exactly that type, so at most one branch adds
        // an entry: a boolean true becomes the text "true", not the integer 1.
        if (const auto* text = std::get_if<std::string>(&parameter.Value))
            converted.emplace_back(parameter.Key, *text);
        else if (const auto* whole = std::get_if<std::int64_t>(&parameter.Value))
            converted.emplace_back(parameter.Key, *whole);
        else if (const auto* number = std::get_if<double>(&parameter.Value))
            converted.emplace_back(parameter.Key, *number);
        else if (const auto* flag = std::get_if<bool>(&parameter.Value))
            converted.emplace_back(parameter.Key, std::string(*flag ? "true" : "false"));
    }
    engine::AnalyticsSdk::LogEvent(eventName, converted);
}

}  // namespace velmora
