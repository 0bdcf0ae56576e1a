/*
 * Raises the channel by running its subscribers inside the publisher's call.
 */
#include "velmora/Core/Channels/Void_Channel_SO.h"

void Void_Channel_SO::RaiseEvent() {
    OnEventRaised.Invoke();
}
