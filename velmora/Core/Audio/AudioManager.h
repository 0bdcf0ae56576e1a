#pragma once
// The scene's sound player: one pool of audio instances per authored audio-source setting, the
// replay rule per clip, and per sound group the set of instances that are active.
//
// Contract:
// - infos is authored (set before the component's Awake, e.g. by the template that builds it). At
//   Awake: Ins = this; the maps start empty; a child "PrefabHolder" is made; for each info, in order,
//   a template "audio_prefab_" + <setting asset name> (an AudioSource with the setting applied and
//   play-on-awake off, and an AudioInstanceController) is instantiated under "PrefabHolder" and its
//   pool is given the name <setting asset name> + "_pool", the template, InitCount, and the template
//   object itself as holder; then, for each info in order, the setting enters the setting map and
//   the pool is created (InitCount inactive instances under the template object, in the free list a
//   frame later). An info without a setting asset throws engine::ArgumentNullError, a setting object
//   served twice throws engine::ArgumentError (pools before it are built; Awake's failure is logged).
// - Settings are told apart by the setting object itself (its address), not by value.
// - PlayAudio(asset, owner): when the asset's clip has started before and the asset's Rate is greater
//   than the unscaled time now minus that start, returns an empty handle and plays nothing; otherwise
//   plays through the setting form with the asset's setting, clip, group and Volume. A missing asset
//   throws engine::ArgumentNullError, an asset without a setting engine::ArgumentError.
// - PlayAudio(setting, clip, group, volume, owner): checks its request first (a missing group throws
//   engine::ArgumentNullError, a setting no info serves engine::ArgumentError; neither takes an
//   instance nor records a start), then records the clip's start at the unscaled time now (one entry
//   per clip, whichever asset or form started it), takes an instance with GetAudioBySetting and plays
//   it. No replay rule.
// - GetAudioBySetting(setting): Get(true) from the setting's pool, the source's volume set to the
//   setting's Volume, and the whole setting re-applied when the instance is dirty.
// - Group sets: AddAudioInstance/RemoveAudioInstance keep, per group, the active instances (no
//   repeats, in joining order); GetAudioByGroup returns a new list (empty for a group that never
//   played); StopAlls and Stops(condition) walk copies, so stopping while walking is safe.
// - Ins is a weak handle; it reads as empty once the manager is gone.
// - Authored form of one info (a template's "infos" list):
//     {"AudioSourceSettingSO": "<AudioSourceSettingSO asset name>", "InitCount": 4}
//   both keys optional (no setting, 0); a name no loaded setting has, a negative or non-integer
//   count, or an unknown key throws engine::JsonError naming the key.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WorldLocal.h"
#include "velmora/Core/Audio/AudioClipInfoSO.h"
#include "velmora/Core/Audio/AudioGroupDataSO.h"
#include "velmora/Core/Audio/AudioInstanceController.h"
#include "velmora/Core/Audio/AudioSourceSetting.h"
#include "velmora/Core/Audio/AudioSourceSettingSO.h"
#include "velmora/Core/Pool/AbPool.h"

namespace velmora {

struct AudioInfo {
    std::shared_ptr<velmora::AudioSourceSettingSO> AudioSourceSettingSO;
    std::uint32_t InitCount = 0;
    // Made at run time by the manager.
    std::shared_ptr<AbPool<AudioInstanceController>> AudioObjPoolSO;
};

void from_json(const nlohmann::ordered_json& json, AudioInfo& info);

class AudioManager : public engine::Behaviour {
public:
    static inline engine::WorldHandle<AudioManager> Ins;

    std::vector<AudioInfo> infos;

    engine::Handle<AudioInstanceController> PlayAudio(const std::shared_ptr<AudioClipInfoSO>& audioClipInfoSo,
                                                      engine::Handle<engine::GameObject> belongToOwner = {});
    engine::Handle<AudioInstanceController> PlayAudio(const AudioSourceSetting& setting,
                                                      std::shared_ptr<const engine::AudioClip> clip,
                                                      const std::shared_ptr<AudioGroupDataSO>& group,
                                                      float volume,
                                                      engine::Handle<engine::GameObject> belongToOwner = {});
    engine::Handle<AudioInstanceController> GetAudioBySetting(const AudioSourceSetting& setting);
    engine::Handle<AudioInstanceController> GetAudioBySetting(const AudioSourceSettingSO& settingSO);

    void AddAudioInstance(AudioInstanceController* audioInstanceController);
    void RemoveAudioInstance(AudioInstanceController* audioInstanceController);
    std::vector<engine::Handle<AudioInstanceController>> GetAudioByGroup(
        const std::shared_ptr<AudioGroupDataSO>& grouId) const;
    void StopAlls();
    void Stops(const engine::Func<bool, AudioInstanceController*>& condition);

    engine::Handle<engine::GameObject> PrefabHolder() const { return _prefabHolder; }
    // The pool serving setting, or null.
    AbPool<AudioInstanceController>* FindPool(const AudioSourceSetting& setting) const;

    void Awake() override;

private:
    struct GroupSet {
        std::shared_ptr<AudioGroupDataSO> Group;
        std::vector<engine::Handle<AudioInstanceController>> Instances;
    };

    GroupSet* FindGroup(const AudioGroupDataSO* group);
    const GroupSet* FindGroup(const AudioGroupDataSO* group) const;

    engine::Handle<engine::GameObject> _prefabHolder;
    std::unordered_map<const AudioSourceSetting*, std::size_t> audioSettingMap;  // to its index in infos
    std::vector<GroupSet> audioGroupMap;
    // Keyed by the clip's identity, held weakly, so a clip that is gone never lends its entry to a
    // later clip made at the same address.
    std::map<std::weak_ptr<const engine::AudioClip>, float, std::owner_less<>> _playedClipTimeMap;
};

}  // namespace velmora
