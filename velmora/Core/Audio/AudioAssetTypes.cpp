/*
 * Ties each audio asset class to the string under which the engine's asset database knows it. The
 * strings are independent of the C++ names, so renaming a class leaves its registered name as it
 * was until the string is edited too.
 */
#include "velmora/Core/Audio/AudioAssetTypes.h"

#include "engine/data/DataAsset.h"
#include "velmora/Core/Audio/AudioClipGroupSO.h"
#include "velmora/Core/Audio/AudioClipInfoSO.h"
#include "velmora/Core/Audio/AudioGroupDataSO.h"
#include "velmora/Core/Audio/AudioSourceSettingSO.h"
#include "velmora/Core/Audio/MixerGroupChannelSO.h"

namespace velmora {

void RegisterAudioAssetTypes() {
    engine::AssetDatabase::RegisterType<AudioSourceSettingSO>("AudioSourceSettingSO");
    engine::AssetDatabase::RegisterType<AudioGroupDataSO>("AudioGroupDataSO");
    engine::AssetDatabase::RegisterType<AudioClipInfoSO>("AudioClipInfoSO");
    engine::AssetDatabase::RegisterType<AudioClipGroupSO>("AudioClipGroupSO");
    engine::AssetDatabase::RegisterType<MixerGroupChannelSO>("MixerGroupChannelSO");
}

}  // namespace velmora
