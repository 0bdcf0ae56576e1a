#pragma once
// The attribution SDK as the game meets it: named events with a map of text values, and ad-revenue
// reports. This stand-in delivers nothing anywhere; it records what it receives so that tests and
// the program can see it.
//
// Contract:
// - State: a door to a world system of the current World (engine/scene/World.h): a new World has
//   received nothing and throws on nothing. Every call needs a live World. Main thread only. The SDK
//   needs no start: it accepts calls at any time.
// - SendEvent(name, values) and LogAdRevenue(revenue, additionalParameters) each append one
//   AttributionCall to Calls() (the map kept with its entries in the order given, duplicates and
//   empty texts as they are), then raise Received with it, in the order the calls arrive. Nothing
//   is read back: neither call has a result.
// - ThrowOn(callName): from then on, in this World, a call of that name throws AttributionSdkError
//   and is neither recorded nor announced. An event's call name is the event's name; every revenue
//   report's is RevenueCallName ("ad_revenue").
// - MediationNetwork holds the SDK's own numbers for mediation networks; 3 stands for the
//   ad-mediation SDK.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Event.h"

namespace engine {

enum class MediationNetwork : std::int32_t { AdMediationSdk = 3 };

// Text values in the order they were added.
using AttributionTextMap = std::vector<std::pair<std::string, std::string>>;

struct AttributionRevenue {
    std::string MonetizationNetwork;
    MediationNetwork Mediation = MediationNetwork::AdMediationSdk;
    std::string CurrencyCode;
    double Revenue = 0;
};

struct AttributionCall {
    enum class Kind { Event, Revenue };

    Kind CallKind = Kind::Event;
    // The event's name, or RevenueCallName for a revenue report.
    std::string Name;
    // The event's values, or the revenue report's additional parameters.
    AttributionTextMap Values;
    // Revenue reports only.
    AttributionRevenue Revenue;
};

class AttributionSdkError : public Exception {
public:
    using Exception::Exception;
};

class AttributionSdk {
public:
    static constexpr const char* RevenueCallName = "ad_revenue";

    AttributionSdk() = delete;

    static void SendEvent(const std::string& eventName, const AttributionTextMap& values);
    static void LogAdRevenue(const AttributionRevenue& revenue,
                             const AttributionTextMap& additionalParameters);

    static const std::vector<AttributionCall>& Calls();
    static Event<const AttributionCall&>& Received();
    static void ThrowOn(std::string callName);
};

}  // namespace engine
