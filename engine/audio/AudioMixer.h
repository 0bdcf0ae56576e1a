#pragma once
// The audio mixer: named groups that sources play into, with volumes in decibels, some of them
// driven by exposed parameters that code sets at run time.
//
// Contract:
// - Exposed parameters are floats in decibels, known by name. SetFloat(name, dB) sets one and
//   returns true; an unknown name, or a value that is not a number, returns false and changes
//   nothing. GetFloat(name, out) returns true and the value, or false and leaves out as it was.
//   Values are kept as given; the range applies when they turn into gain (below).
// - A group has a name, its mixer, an optional parent group and a volume: the exposed parameter it
//   names (VolumeParameter), or else its own fixed volume in decibels (0 dB unless authored).
// - Gain: DecibelsToGain(dB) = 10^(dB / 20) with dB capped at +20; -80 dB and below is silence (0),
//   as the mixer's floor. A group's Gain() multiplies its own gain by its parent's, up the chain,
//   so a silenced parent silences its children.
// - The mixer owns its groups; a group refers to its mixer and parent weakly (Mixer() and Parent()
//   read empty once they are gone).
// - Authored form (AssetDatabase type "AudioMixer", registered by RegisterAssetType()):
//     {"parameters": {"Master": 0, "Sound": 0},
//      "groups": [{"name": "Master", "volume": "Master"},
//                 {"name": "Sfx", "parent": "Master", "volumeDb": -6}]}
//   A group without a name, naming a parameter that is not exposed, a parent that is not listed
//   before it, or a name already taken, and a value of the wrong JSON type (strict rules of
//   Json::ReadField) do not fit (ReadFields throws, so the load reports the file).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataAsset.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& Name() const { return _name; }
    std::shared_ptr<AudioMixer> Mixer() const { return _mixer.lock(); }
    std::shared_ptr<AudioMixerGroup> Parent() const { return _parent.lock(); }
    // The exposed parameter that drives the volume; empty when the volume is fixed.
    const std::string& VolumeParameter() const { return _volumeParameter; }
    // The group's own volume in decibels (the parameter's value, or the fixed volume).
    float VolumeDecibels() const;
    // Linear gain of this group and its parents.
    float Gain() const;

private:
    friend class AudioMixer;
    AudioMixerGroup() = default;

    std::string _name;
    std::weak_ptr<AudioMixer> _mixer;
    std::weak_ptr<AudioMixerGroup> _parent;
    std::string _volumeParameter;
    float _fixedDecibels = 0;
};

class AudioMixer : public DataAsset, public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr float MinDecibels = -80.0f;
    static constexpr float MaxDecibels = 20.0f;

    // Adds (or resets) an exposed parameter.
    void ExposeParameter(const std::string& name, float decibels = 0);
    bool SetFloat(const std::string& name, float value);
    bool GetFloat(const std::string& name, float& value) const;

    // Throws std::invalid_argument for a taken name or a parameter that is not exposed. A mixer
    // made without std::make_shared (or AssetDatabase) gives groups whose Mixer() reads empty.
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name,
                                              const std::string& volumeParameter = {},
                                              const std::shared_ptr<AudioMixerGroup>& parent = nullptr,
                                              float fixedDecibels = 0);
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return _groups; }

    void ReadFields(const nlohmann::ordered_json& fields) override;

    static float DecibelsToGain(float decibels);
    static void RegisterAssetType();

private:
    std::map<std::string, float> _parameters;
    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
};

}  // namespace engine
