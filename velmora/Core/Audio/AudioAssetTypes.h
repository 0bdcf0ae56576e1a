#pragma once
// Makes the audio asset types known to the asset database, under their class names:
// "AudioSourceSettingSO", "AudioGroupDataSO", "AudioClipInfoSO", "AudioClipGroupSO",
// "MixerGroupChannelSO". The engine's "AudioClip" and "AudioMixer" types, which these assets name,
// are registered by the engine's own RegisterAssetType. Calling it again changes nothing.
namespace velmora {

void RegisterAudioAssetTypes();

}  // namespace velmora
