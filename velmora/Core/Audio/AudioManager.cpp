/*
 * Serves sounds from one instance pool per audio-source setting and tracks which instances belong
 * to which group. Awake must run first: it builds a prefab and pool for each configured entry and
 * indexes them by setting. A play request by clip asset passes a rate check, then goes to the
 * general overload, which records the start time, takes an instance from the matching pool and
 * starts it. Instances add and remove themselves from the group sets, and the group query and the
 * stop calls work from those sets.
 */
#include "velmora/Core/Audio/AudioManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "velmora/Core/Audio/AudioExtensions.h"

namespace velmora {

void from_json(const nlohmann::ordered_json& json, AudioInfo& info) {
    engine::detail::RequireJsonObject(json, "AudioInfo");
    // Unknown keys are refused so that a misspelt one is reported instead of being silently
    // ignored.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "AudioSourceSettingSO" && it.key() != "InitCount")
            throw engine::JsonError("an audio info has no key '" + it.key() + "'", it.key());
    // Reading into a fresh object leaves info unchanged when a field fails.
    AudioInfo read;
    engine::AssetDatabase::ReadReference(json, "AudioSourceSettingSO", read.AudioSourceSettingSO);
    engine::Json::ReadField(json, "InitCount", read.InitCount);
    info = std::move(read);
}

void AudioManager::Awake() {
    Ins = this;
    audioSettingMap.clear();
    audioGroupMap.clear();
    engine::GameObject& prefabHolder = engine::GameObject::Create("PrefabHolder", &GetGameObject());
    _prefabHolder = &prefabHolder;

    for (AudioInfo& info : infos) {
        if (!info.AudioSourceSettingSO)
            throw engine::ArgumentNullError("An AudioInfo of the AudioManager has no audio-source setting.");
        const std::string& settingName = info.AudioSourceSettingSO->Name();
        info.AudioObjPoolSO = std::make_shared<AbPool<AudioInstanceController>>();
        // Instances are rebuilt from this recipe, so each starts with the setting as it was authored.
        const AudioSourceSetting setting = info.AudioSourceSettingSO->AudioSourceSeting;
        // The recipe captures its own copy of the setting, so later edits to the asset do not
        // alter instances built from it.
        const auto recipe =
            engine::Template::Make("audio_prefab_" + settingName, [setting](engine::GameObject& root) {
                auto& source = root.AddComponent<engine::AudioSource>();
                // Instances start their source themselves; a re-enabled source must not replay its last clip.
                source.SetPlayOnAwake(false);
                AudioExtensions::ApplySetting(source, setting);
                root.AddComponent<AudioInstanceController>();
            });
        engine::GameObject& prefab = engine::Instantiate(recipe, &prefabHolder);
        info.AudioObjPoolSO->InitPoolData(settingName + "_pool",
                                          prefab.GetComponent<AudioInstanceController>(), info.InitCount,
                                          &prefab.GetTransform());
    }

    // Pools are filled in a second pass, after every entry is known to have a setting and has its
    // prefab.
    for (std::size_t i = 0; i < infos.size(); ++i) {
        // The key is the address of the setting inside the asset. Two assets with identical values
        // are therefore separate keys, and callers must pass the asset's own object, since a copy
        // finds no pool.
        const AudioSourceSetting* key = &infos[i].AudioSourceSettingSO->AudioSourceSeting;
        if (!audioSettingMap.try_emplace(key, i).second)
            throw engine::ArgumentError("The audio-source setting '" + infos[i].AudioSourceSettingSO->Name() +
                                        "' is served by more than one AudioInfo.");
        infos[i].AudioObjPoolSO->CreatePool();
    }
}

AbPool<AudioInstanceController>* AudioManager::FindPool(const AudioSourceSetting& setting) const {
    const auto found = audioSettingMap.find(&setting);
    if (found == audioSettingMap.end()) return nullptr;
    // The map stores positions in infos, so reordering or removing entries after Awake would pair
    // settings with the wrong pools.
    return infos[found->second].AudioObjPoolSO.get();
}

engine::Handle<AudioInstanceController> AudioManager::PlayAudio(
    const std::shared_ptr<AudioClipInfoSO>& audioClipInfoSo,
    engine::Handle<engine::GameObject> belongToOwner) {
    if (!audioClipInfoSo) throw engine::ArgumentNullError("PlayAudio: the clip asset is missing.");
    if (!audioClipInfoSo->Settings)
        throw engine::ArgumentError("The clip asset '" + audioClipInfoSo->Name() +
                                    "' has no audio-source setting.");
    // Start times are kept by clip, so two clip assets sharing one clip also share its last start,
    // though each applies its own Rate. With Rate 0.5 and a start at 10.0, a request at 10.3
    // returns an empty handle, while one at 10.5 plays.
    const auto played = _playedClipTimeMap.find(audioClipInfoSo->Clip);
    if (played != _playedClipTimeMap.end() &&
        audioClipInfoSo->Rate > engine::Time::UnscaledTime() - played->second)
        return {};
    return PlayAudio(audioClipInfoSo->Settings->AudioSourceSeting, audioClipInfoSo->Clip,
                     audioClipInfoSo->GroupDataSo, audioClipInfoSo->Volume, belongToOwner);
}

engine::Handle<AudioInstanceController> AudioManager::PlayAudio(
    const AudioSourceSetting& setting, std::shared_ptr<const engine::AudioClip> clip,
    const std::shared_ptr<AudioGroupDataSO>& group, float volume,
    engine::Handle<engine::GameObject> belongToOwner) {
    if (!group) throw engine::ArgumentNullError("PlayAudio: a sound needs a group to play in.");
    // Checked before the start time is written, so a request that no pool can serve does not hold
    // back the next one.
    if (!FindPool(setting))
        throw engine::ArgumentError(
            "PlayAudio: no AudioInfo of the AudioManager serves this audio-source setting.");
    // This must precede the std::move below, which empties clip. Direct calls to this overload
    // skip the rate check but still record the start, and so can delay later requests made through
    // a clip asset.
    _playedClipTimeMap[clip] = engine::Time::UnscaledTime();
    engine::Handle<AudioInstanceController> instance = GetAudioBySetting(setting);
    instance->Play(group, std::move(clip), volume, belongToOwner);
    return instance;
}

engine::Handle<AudioInstanceController> AudioManager::GetAudioBySetting(const AudioSourceSetting& setting) {
    AbPool<AudioInstanceController>* pool = FindPool(setting);
    if (!pool)
        throw engine::ArgumentError(
            "GetAudioBySetting: no AudioInfo of the AudioManager serves this audio-source setting.");
    AudioInstanceController* instance = pool->Get(true);
    if (engine::AudioSource* source = instance->Source().Get()) {
        // The previous user left its own output volume on the source. Resetting it matters because
        // Play adopts the source's current volume when given a negative one.
        source->SetVolume(setting.Volume);
        // The dirty flag is not cleared, so an instance whose source was once handed out gets the
        // full setting again each time it is taken.
        if (instance->IsDirty()) AudioExtensions::ApplySetting(*source, setting);
    }
    return instance;
}

engine::Handle<AudioInstanceController> AudioManager::GetAudioBySetting(
    const AudioSourceSettingSO& settingSO) {
    return GetAudioBySetting(settingSO.AudioSourceSeting);
}

AudioManager::GroupSet* AudioManager::FindGroup(const AudioGroupDataSO* group) {
    // The const overload does the search; casting const away is legal because this object is
    // itself non-const.
    return const_cast<GroupSet*>(std::as_const(*this).FindGroup(group));
}

// Groups are matched by address, so two group assets with equal fields have separate sets.
const AudioManager::GroupSet* AudioManager::FindGroup(const AudioGroupDataSO* group) const {
    const auto found = std::find_if(audioGroupMap.begin(), audioGroupMap.end(),
                                    [group](const GroupSet& set) { return set.Group.get() == group; });
    return found == audioGroupMap.end() ? nullptr : &*found;
}

void AudioManager::AddAudioInstance(AudioInstanceController* audioInstanceController) {
    if (!audioInstanceController || !audioInstanceController->AudioGroup()) return;
    const auto& group = audioInstanceController->AudioGroup();
    GroupSet* set = FindGroup(group.get());
    if (!set) set = &audioGroupMap.emplace_back(GroupSet{group, {}});
    const engine::Handle<AudioInstanceController> handle = audioInstanceController;
    // An instance can arrive twice, from Play and from OnEnable, and a double entry would make the
    // group query return it twice.
    if (std::find(set->Instances.begin(), set->Instances.end(), handle) == set->Instances.end())
        set->Instances.push_back(handle);
}

void AudioManager::RemoveAudioInstance(AudioInstanceController* audioInstanceController) {
    if (!audioInstanceController || !audioInstanceController->AudioGroup()) return;
    GroupSet* set = FindGroup(audioInstanceController->AudioGroup().get());
    if (!set) return;
    const engine::Handle<AudioInstanceController> handle = audioInstanceController;
    // An emptied set stays in the map and is reused when the group plays again.
    std::erase(set->Instances, handle);
}

std::vector<engine::Handle<AudioInstanceController>> AudioManager::GetAudioByGroup(
    const std::shared_ptr<AudioGroupDataSO>& grouId) const {
    const GroupSet* set = FindGroup(grouId.get());
    std::vector<engine::Handle<AudioInstanceController>> active;
    if (!set) return active;
    // Handles to destroyed instances are skipped, so the caller gets only live ones; an unknown or
    // null group yields an empty list.
    for (const auto& handle : set->Instances)
        if (handle) active.push_back(handle);
    return active;
}

void AudioManager::StopAlls() {
    Stops([](AudioInstanceController*) { return true; });
}

void AudioManager::Stops(const engine::Func<bool, AudioInstanceController*>& condition) {
    // The handles are copied first because Stop deactivates the object, and its OnDisable erases
    // it from the very set being walked.
    std::vector<engine::Handle<AudioInstanceController>> instances;
    for (const GroupSet& set : audioGroupMap)
        instances.insert(instances.end(), set.Instances.begin(), set.Instances.end());
    // Each handle is resolved only when its turn comes, since a condition or an earlier stop may
    // have destroyed the instance.
    for (const auto& handle : instances)
        if (AudioInstanceController* instance = handle.Get())
            if (condition(instance)) instance->Stop();
}

}  // namespace velmora
