/*
 * Edits one dated offer and works out its state: the setters write the window and the stored
 * state, and GetServiceState() derives its answer afresh at each call.
 */
#include "velmora/_Game/Monitize/TimeOfferContent/SimpleTimeOffer.h"

namespace velmora::timeOfferContent {

ServiceState SimpleTimeOffer::GetServiceState() {
    // Tested before the clock, so a claimed offer stays closed even while its dates are still
    // open, and the condition is not run for it.
    if (_serviceState == ServiceState::Inactive) return ServiceState::Inactive;
    if (!DateTimeExtensions::IsDateInRange(DateTimeExtensions::TimeNow(), _start, _end))
        return ServiceState::Inactive;
    if (RuntimeCondition) return RuntimeCondition() ? ServiceState::Active : ServiceState::Inactive;
    return ServiceState::Active;
}

bool SimpleTimeOffer::SetStartDate(engine::DateTime dateTime) {
    _start = dateTime;
    return true;
}

bool SimpleTimeOffer::SetEndDate(engine::DateTime dateTime) {
    _end = dateTime;
    return true;
}

bool SimpleTimeOffer::SetStartEndDate(engine::DateTime startDate, engine::DateTime endDate) {
    _start = startDate;
    _end = endDate;
    _serviceState = ServiceState::Active;
    _isSetup = true;
    return true;
}

}  // namespace velmora::timeOfferContent
