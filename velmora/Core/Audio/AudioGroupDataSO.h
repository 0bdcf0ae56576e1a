#pragma once
// A sound group: a volume that multiplies the output of every instance of the group, and a pause
// flag with which an instance started in the group starts paused. Authored, never changed by code.
//
// Authored fields (beyond SerializableScriptableObject's): "Volume" (float, 1 when absent) and
// "IsPause" (bool, false when absent). A bad value leaves the asset as it was.
#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"

namespace velmora {

class AudioGroupDataSO : public SerializableScriptableObject {
public:
    float Volume = 1;
    bool IsPause = false;

    void ReadFields(const nlohmann::ordered_json& fields) override;
};

}  // namespace velmora
