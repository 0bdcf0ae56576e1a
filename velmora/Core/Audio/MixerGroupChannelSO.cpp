/*
 * Loads the mixer fields of a channel as one set, and on a raise moves the mixer before telling
 * the listeners.
 */
#include "velmora/Core/Audio/MixerGroupChannelSO.h"

#include "engine/core/Errors.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Json.h"
#include "velmora/Core/Extensions/MonoExtension.h"

namespace velmora {

void MixerGroupChannelSO::ReadFields(const nlohmann::ordered_json& fields) {
    OneParam_Channel_SO<float>::ReadFields(fields);
    // The locals start from the current values, so absent keys keep them, and the members are
    // assigned only after the last read that can throw.
    std::string paramName = VolumeParamName;
    auto mixer = Mixer;
    std::int32_t min = Min;
    std::int32_t max = Max;
    engine::Json::ReadField(fields, "VolumeParamName", paramName);
    engine::AssetDatabase::ReadReference(fields, "Mixer", mixer);
    engine::Json::ReadField(fields, "Min", min);
    engine::Json::ReadField(fields, "Max", max);
    VolumeParamName = std::move(paramName);
    Mixer = std::move(mixer);
    Min = min;
    Max = max;
}

void MixerGroupChannelSO::RaiseEvent(float t) {
    Value = t;
    if (!Mixer)
        throw engine::InvalidOperationError("The mixer channel '" + Name() + "' has no mixer to set '" +
                                            VolumeParamName + "' on.");
    // Both limits become float before the subtraction, so extreme 32-bit values cannot overflow. t
    // is not clamped: with Min 0 and Max 80, 25 gives 20 and 150 gives 120.
    const float v =
        t / 100.0f * (static_cast<float>(Max) - static_cast<float>(Min)) + static_cast<float>(Min);
    MonoExtension::SetAttenuation(*Mixer, VolumeParamName, v);
    OnEventRaised.Invoke(Value);
}

}  // namespace velmora
