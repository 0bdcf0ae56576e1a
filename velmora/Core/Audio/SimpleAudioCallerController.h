#pragma once
// A scene component whose Call can be bound to an authored event: it plays a clip asset through
// AudioManager::Ins with the setting form (no replay rule, no owner). Without a live AudioManager it
// throws engine::InvalidOperationError.
#include <memory>

#include "engine/Component.h"
#include "velmora/Core/Audio/AudioClipInfoSO.h"

namespace velmora {

class SimpleAudioCallerController : public engine::Behaviour {
public:
    void Call(const std::shared_ptr<AudioClipInfoSO>& audioClipInfoSo);
};

}  // namespace velmora
