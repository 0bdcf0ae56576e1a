#pragma once
// An offer that can be claimed while its date window is open (dates of the trusted clock).
//
// Contract:
// - GetServiceState(): Inactive while the stored state is Inactive (never opened, or claimed);
//   otherwise Inactive when DateTimeExtensions::TimeNow() lies outside [start, end] (both ends inside);
//   otherwise the runtime condition decides when one is set (true: Active, false: Inactive), else
//   Active. Expired is never returned.
// - SetStartEndDate(start, end) sets the window, opens the offer (stored state Active) and marks it set
//   up; SetStartDate / SetEndDate set one bound only. All three return true. Setting the window again
//   re-opens a claimed offer.
// - Claim() closes the offer (stored state Inactive), whatever the window; the reward is not granted
//   here: the host grants GetReward().
// - The update event is handed out and never raised by the offer.
// - JSON form: "_serviceState", "_start", "_end", "_isSetup" (dates in the round-trip text of
//   engine/text/DateTimeJson.h); the reward, the condition and the event are left out.
#include <functional>
#include <memory>

#include "engine/data/Json.h"
#include "engine/text/DateTimeJson.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"
#include "velmora/Core/Reward/RewardGroupCountSO.h"
#include "velmora/_Game/Monitize/TimeOfferContent/ITimeOffer.h"

namespace velmora::timeOfferContent {

class SimpleTimeOffer : public ITimeOffer {
public:
    using Condition = std::function<bool()>;

    std::shared_ptr<RewardGroupCountSO> Reward;
    Condition RuntimeCondition;

    bool IsSetup() const { return _isSetup; }
    void SetRuntimeCondition(Condition runtimeCondition) { RuntimeCondition = std::move(runtimeCondition); }

    ServiceState GetServiceState() override;
    void Claim() override { _serviceState = ServiceState::Inactive; }
    engine::DateTime GetStartDate() override { return _start; }
    engine::DateTime GetEndDate() override { return _end; }
    bool SetStartDate(engine::DateTime dateTime) override;
    bool SetEndDate(engine::DateTime dateTime) override;
    bool SetStartEndDate(engine::DateTime startDate, engine::DateTime endDate) override;
    SequeneEventControl<>& GetUpdateEvent() override { return _updateEventControl; }
    std::shared_ptr<RewardGroupCountSO> GetReward() override { return Reward; }

    ENGINE_JSON_RECORD_FRIEND(SimpleTimeOffer, _serviceState, _start, _end, _isSetup)

private:
    ServiceState _serviceState = ServiceState::Inactive;
    engine::DateTime _start = DateTimeExtensions::MinValue();
    engine::DateTime _end = DateTimeExtensions::MinValue();
    SequeneEventControl<> _updateEventControl;
    bool _isSetup = false;
};

}  // namespace velmora::timeOfferContent
