/*
 * Turns a group's volume in decibels, fixed or read from a mixer parameter, into a linear gain
 * that includes its parents. Parameters are looked up by name on every query, so a SetFloat shows
 * in the next Gain() without any update step. The mixer owns its groups, while groups refer back
 * to the mixer and to their parents weakly.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <stdexcept>

namespace engine {

// A group with a parameter name ignores its fixed value. If the mixer is gone or lacks the
// parameter, the result is 0 dB, not silence.
float AudioMixerGroup::VolumeDecibels() const {
    if (_volumeParameter.empty()) return _fixedDecibels;
    float value = 0;
    if (auto mixer = _mixer.lock()) mixer->GetFloat(_volumeParameter, value);
    return value;
}

// Multiplying gains equals adding decibels: a group at -20 dB under a parent at -20 dB gives 0.1 x
// 0.1 = 0.01, given both lie within the mixer's limits. The walk stops at the first silent link,
// or where a parent no longer exists.
float AudioMixerGroup::Gain() const {
    float gain = AudioMixer::DecibelsToGain(VolumeDecibels());
    // Authored chains are short and acyclic: a parent must exist before its child is added.
    for (auto p = _parent.lock(); p && gain > 0; p = p->_parent.lock())
        gain *= AudioMixer::DecibelsToGain(p->VolumeDecibels());
    return gain;
}

void AudioMixer::ExposeParameter(const std::string& name, float decibels) {
    _parameters[name] = decibels;
}

// Changes exposed parameters but never creates one; false means an unknown name or NaN. Infinities
// are stored, and DecibelsToGain limits them.
bool AudioMixer::SetFloat(const std::string& name, float value) {
    if (std::isnan(value)) return false;
    auto it = _parameters.find(name);
    if (it == _parameters.end()) return false;
    it->second = value;
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    auto it = _parameters.find(name);
    if (it == _parameters.end()) return false;
    value = it->second;
    return true;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name,
                                                      const std::string& volumeParameter,
                                                      const std::shared_ptr<AudioMixerGroup>& parent,
                                                      float fixedDecibels) {
    if (FindGroup(name)) throw std::invalid_argument("The mixer already has a group named '" + name + "'.");
    // Parameters must be exposed before the groups that use them, which is why ReadFields loads
    // them first.
    if (!volumeParameter.empty() && !_parameters.contains(volumeParameter))
        throw std::invalid_argument("The mixer exposes no parameter named '" + volumeParameter + "'.");
    std::shared_ptr<AudioMixerGroup> group(new AudioMixerGroup());
    group->_name = name;
    // Weak, because the mixer already holds the group: a strong link back would keep both alive
    // forever.
    group->_mixer = weak_from_this();
    group->_parent = parent;
    group->_volumeParameter = volumeParameter;
    group->_fixedDecibels = fixedDecibels;
    _groups.push_back(group);
    return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& g : _groups)
        if (g->Name() == name) return g;
    return nullptr;
}

void AudioMixer::ReadFields(const nlohmann::ordered_json& fields) {
    // Cleared before loading, since AddGroup refuses a name that is already present.
    _parameters.clear();
    _groups.clear();
    std::map<std::string, float> parameters;
    Json::ReadField(fields, "parameters", parameters);
    for (const auto& [name, decibels] : parameters) ExposeParameter(name, decibels);
    std::vector<nlohmann::ordered_json> groups;
    Json::ReadField(fields, "groups", groups);
    for (const auto& g : groups) {
        std::string name;
        if (!Json::ReadField(g, "name", name)) throw JsonError("a group needs a name");
        std::shared_ptr<AudioMixerGroup> parent;
        if (std::string parentName; Json::ReadField(g, "parent", parentName)) {
            // The search covers groups added so far, so a group cannot name itself or a later one
            // as parent, which rules out loops.
            parent = FindGroup(parentName);
            if (!parent)
                throw std::invalid_argument("The parent group '" + parentName +
                                            "' is not listed before its child.");
        }
        std::string volume;
        float volumeDb = 0;
        Json::ReadField(g, "volume", volume);
        Json::ReadField(g, "volumeDb", volumeDb);
        AddGroup(name, volume, parent, volumeDb);
    }
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (!(decibels > MinDecibels)) return 0;  // the floor, and NaN, are silence
    // Positive infinity is capped here too, so the power stays finite.
    if (decibels > MaxDecibels) decibels = MaxDecibels;
    return static_cast<float>(std::pow(10.0, decibels / 20.0));
}

void AudioMixer::RegisterAssetType() {
    AssetDatabase::RegisterType<AudioMixer>("AudioMixer");
}

}  // namespace engine
