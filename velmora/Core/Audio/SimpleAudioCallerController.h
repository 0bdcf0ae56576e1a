#pragma once
// A scene component whose Call can be bound to an authored event: it plays a clip asset through
// AudioManager::Ins with the setting form (no replay rule, no owner). A missing asset throws
// engine::ArgumentNullError, an asset without a setting engine::ArgumentError, and without a live
// AudioManager it throws engine::InvalidOperationError; the setting form's own refusals (no group, a
// setting no pool serves) reach the caller as they are.
#include <memory>

#include "engine/scene/Component.h"
#include "velmora/Core/Audio/AudioClipInfoSO.h"

namespace velmora {

class SimpleAudioCallerController : public engine::Behaviour {
public:
    void Call(const std::shared_ptr<AudioClipInfoSO>& audioClipInfoSo);
};

}  // namespace velmora
