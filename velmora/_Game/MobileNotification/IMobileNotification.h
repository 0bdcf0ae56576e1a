/*
 * Interface for scheduling a labelled text at a date; pushing returns no handle, so cancelling
 * covers all notifications at once.
 */
#pragma once
// Local notifications.
#include <string>

#include "engine/text/DateTime.h"

namespace velmora {

class IMobileNotification {
public:
    virtual ~IMobileNotification() = default;

    virtual void PushNotification(const std::string& label, const std::string& text,
                                  engine::DateTime fireDate) = 0;
    virtual void CancelAllNotifications() = 0;
};

}  // namespace velmora
