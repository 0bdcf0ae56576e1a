#pragma once
// Audio clips: the sound data an AudioSource plays. Nothing here holds samples: a clip is its name,
// its length and its sample rate, which is all playback needs to know when it ends.
//
// Contract:
// - A clip is a data asset, shared by reference for the whole run (std::shared_ptr<const AudioClip>).
// - Length() is in seconds. Made with a sample count, the length is Samples() / Frequency(); made
//   with a length, Samples() is the length times the frequency, rounded down.
// - Authored form (AssetDatabase type "AudioClip", registered by RegisterAssetType()):
//     {"length": 2.5, "frequency": 44100}   or   {"samples": 110250, "frequency": 44100}
//   "frequency" defaults to 44100. A negative or non-finite length, a length whose sample count would
//   not fit a 64-bit integer, a negative sample count, a
//   frequency below 1, neither a length nor a sample count, or a value of the wrong JSON type (read
//   with Json::ReadField's strict rules: 44.1 is no frequency) does not fit (ReadFields throws, so
//   the load reports the file).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/data/DataAsset.h"

namespace engine {

class AudioClip : public DataAsset {
public:
    static constexpr int DefaultFrequency = 44100;

    // A clip made at run time (not listed for AssetDatabase::Find). Throws std::invalid_argument
    // for the values that the authored form refuses.
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds,
                                             int frequency = DefaultFrequency);
    static std::shared_ptr<AudioClip> CreateFromSamples(std::string name, std::int64_t samples,
                                                        int frequency = DefaultFrequency);

    float Length() const { return _length; }
    int Frequency() const { return _frequency; }
    std::int64_t Samples() const { return _samples; }

    void ReadFields(const nlohmann::ordered_json& fields) override;

    static void RegisterAssetType();

private:
    void SetLength(float seconds, int frequency);
    void SetSamples(std::int64_t samples, int frequency);

    float _length = 0;
    int _frequency = DefaultFrequency;
    std::int64_t _samples = 0;
};

}  // namespace engine
