/*
 * Keeps a clip's rate, length in seconds and sample count in agreement by setting all three
 * together from either a length or a count. Both factories and the asset loader go through the
 * same two setters, so run-time and authored clips meet the same checks.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
void CheckFrequency(int frequency) {
    if (frequency < 1) throw std::invalid_argument("An audio clip's frequency must be at least 1 Hz.");
}
}  // namespace

void AudioClip::SetLength(float seconds, int frequency) {
    CheckFrequency(frequency);
    // The finite test is needed for NaN, which would pass a plain check for below zero.
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument("An audio clip's length must be a finite number of seconds, 0 or more.");
    // The sample count is a 64-bit integer: a length whose count would not fit it is no clip.
    const double samples = std::floor(static_cast<double>(seconds) * frequency);
    // The bound is 2^63, one past the largest 64-bit count. It must hold before the cast below,
    // which is undefined for a value out of range.
    if (!(samples < 9223372036854775808.0))
        throw std::invalid_argument("An audio clip's length of " + std::to_string(seconds) + " s at " +
                                    std::to_string(frequency) +
                                    " Hz has more samples than a clip can count.");
    // Fields change after the last check, so a refused length leaves the clip as it was.
    _frequency = frequency;
    _length = seconds;
    _samples = static_cast<std::int64_t>(samples);
}

void AudioClip::SetSamples(std::int64_t samples, int frequency) {
    CheckFrequency(frequency);
    if (samples < 0) throw std::invalid_argument("An audio clip's sample count must be 0 or more.");
    _frequency = frequency;
    _samples = samples;
    // The count stays exact while the length is rounded to a float: 110250 samples at 44100 Hz
    // give 2.5 s.
    _length = static_cast<float>(static_cast<double>(samples) / frequency);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(std::move(name));
    clip->SetLength(lengthSeconds, frequency);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateFromSamples(std::string name, std::int64_t samples,
                                                        int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(std::move(name));
    clip->SetSamples(samples, frequency);
    return clip;
}

void AudioClip::ReadFields(const nlohmann::ordered_json& fields) {
    // Read with the strict rules: a frequency of 1e10 or 44.1 must not turn into some other integer.
    int frequency = DefaultFrequency;
    Json::ReadField(fields, "frequency", frequency);
    std::int64_t samples = 0;
    // A sample count wins: when both are authored, the length is not read.
    if (Json::ReadField(fields, "samples", samples)) {
        SetSamples(samples, frequency);
        return;
    }
    float length = 0;
    if (!Json::ReadField(fields, "length", length))
        throw JsonError("a clip needs a length or a sample count");
    SetLength(length, frequency);
}

void AudioClip::RegisterAssetType() {
    AssetDatabase::RegisterType<AudioClip>("AudioClip");
}

}  // namespace engine
