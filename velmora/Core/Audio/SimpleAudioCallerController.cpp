/*
 * Unpacks a clip asset and plays it through the live AudioManager, checking the asset first so
 * that a bad one is reported even when no manager exists.
 */
#include "velmora/Core/Audio/SimpleAudioCallerController.h"

#include "engine/core/Errors.h"
#include "velmora/Core/Audio/AudioManager.h"

namespace velmora {

void SimpleAudioCallerController::Call(const std::shared_ptr<AudioClipInfoSO>& audioClipInfoSo) {
    if (!audioClipInfoSo) throw engine::ArgumentNullError("Call: the clip asset is missing.");
    if (!audioClipInfoSo->Settings)
        throw engine::ArgumentError("The clip asset '" + audioClipInfoSo->Name() +
                                    "' has no audio-source setting.");
    AudioManager* manager = AudioManager::Ins.Get();
    if (!manager)
        throw engine::InvalidOperationError("Call: no AudioManager is live to play '" +
                                            audioClipInfoSo->Name() + "'.");
    // Passes the setting held by the asset, not a copy, because the manager looks up the pool by
    // its address. The start is still recorded, so it counts against a later PlayAudio(asset).
    manager->PlayAudio(audioClipInfoSo->Settings->AudioSourceSeting, audioClipInfoSo->Clip,
                       audioClipInfoSo->GroupDataSo, audioClipInfoSo->Volume);
}

}  // namespace velmora
