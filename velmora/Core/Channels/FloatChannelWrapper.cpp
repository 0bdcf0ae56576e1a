/*
 * Passes a float channel's stored value on to a scene event, once on enabling and again on each
 * raise until disabled.
 */
#include "velmora/Core/Channels/FloatChannelWrapper.h"

#include "engine/scene/GameObject.h"

namespace velmora {

void FloatChannelWrapper::OnEnable() {
    // Checked up front because Forward looks at Source only when EventSetValue is present.
    Float_Channel_SO& source = RequireSource();
    Forward();
    source.OnEventRaised += engine::Action<float>::Bind<&FloatChannelWrapper::OnSourceRaised>(this);
}

void FloatChannelWrapper::OnDisable() {
    // Binding the same method and object again yields an equal delegate, which is how the earlier
    // subscription is found.
    RequireSource().OnEventRaised -= engine::Action<float>::Bind<&FloatChannelWrapper::OnSourceRaised>(this);
}

// The payload is ignored because Forward reads the channel's stored Value.
void FloatChannelWrapper::OnSourceRaised(float /*value*/) {
    Forward();
}

Float_Channel_SO& FloatChannelWrapper::RequireSource() const {
    if (!Source)
        throw engine::MissingReferenceError("The Source of FloatChannelWrapper on '" +
                                            GetGameObject().Name() + "' is not set.");
    return *Source;
}

void FloatChannelWrapper::Forward() const {
    if (EventSetValue) EventSetValue->Invoke(RequireSource().Value);
}

}  // namespace velmora
