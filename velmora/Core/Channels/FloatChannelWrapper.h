#pragma once
// Forwards a float channel to a plain engine event on a scene object.
//
// Contract:
// - OnEnable: when EventSetValue is present it is invoked once with Source->Value, then the wrapper
//   subscribes to Source->OnEventRaised.
// - Each raise of Source while enabled: EventSetValue (when present) is invoked with Source->Value,
//   which equals the raised payload because the channel stores it before calling subscribers.
// - OnDisable: the wrapper unsubscribes from Source->OnEventRaised; later raises no longer reach it.
// - Source must be set before the wrapper is enabled: an unset Source makes enabling and disabling
//   throw engine::MissingReferenceError (the engine logs it at its hook boundary), and nothing is
//   invoked or subscribed.
// - The subscription is bound through the wrapper's weak handle: once the wrapper is destroyed a
//   leftover subscription does nothing.
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "velmora/Core/Channels/Float_Channel_SO.h"

namespace velmora {

class FloatChannelWrapper : public engine::Behaviour {
public:
    std::optional<engine::Event<float>> EventSetValue;
    std::shared_ptr<Float_Channel_SO> Source;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSourceRaised(float value);
    Float_Channel_SO& RequireSource() const;
    void Forward() const;
};

}  // namespace velmora
