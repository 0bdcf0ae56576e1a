/*
 * Reads the aim's tuning from JSON strictly and turns the screen's width into a sensitivity.
 * ReadFields first refuses unknown names, then fills a copy through the base class, ReadCurve and
 * the plain number fields, and replaces the asset only when all of that succeeded. Errors gain
 * their place on the way out: a bad third key is reported within "[2]", and that within
 * "_rotateSensorCurve".
 */
#include "_Game/Scripts/GamePlay/Character/MainCharacterSettingSO.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/data/Json.h"
#include "velmora/Core/Screen/ScreenExtensions.h"

namespace game {

namespace {

// Time and value must be present, while the tangents may be left out. Unknown names are refused
// first, so a misspelt tangent is an error and not silently ignored.
engine::Keyframe ReadKey(const nlohmann::ordered_json& json) {
    if (!json.is_object()) engine::detail::ThrowJsonMismatch("an object", json);
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (key != "time" && key != "value" && key != "inTangent" && key != "outTangent")
            throw engine::JsonError("a curve key has no field '" + key + "'", key);
    }
    for (const char* required : {"time", "value"})
        if (!json.contains(required))
            throw engine::JsonError(std::string("a curve key needs its '") + required + "'", required);
    engine::Keyframe key;
    engine::Json::ReadField(json, "time", key.Time);
    engine::Json::ReadField(json, "value", key.Value);
    engine::Json::ReadField(json, "inTangent", key.InTangent);
    engine::Json::ReadField(json, "outTangent", key.OutTangent);
    return key;
}

engine::AnimationCurve ReadCurve(const nlohmann::ordered_json& json) {
    if (!json.is_array()) engine::detail::ThrowJsonMismatch("an array of curve keys", json);
    std::vector<engine::Keyframe> keys;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        try {
            keys.push_back(ReadKey(json[i]));
        } catch (const engine::JsonError& e) {
            throw e.Within(at);
        }
        // Times are compared exactly and against all earlier keys, because the keys need not be in
        // order. Times 0, 0.5, 0 fail at "[2]".
        for (std::size_t j = 0; j < i; ++j)
            if (keys[j].Time == keys[i].Time)
                throw engine::JsonError("two curve keys at the time " + std::to_string(keys[i].Time), at);
    }
    return engine::AnimationCurve(std::move(keys));
}

// A new authored field must be added here as well as read below, or files that use it are refused.
bool IsKnownField(const std::string& key) {
    for (const char* known : {"Guid", "IntId", "_rotateSensorCurve", "_rotateXSpeed", "_rotateYSpeed"})
        if (key == known) return true;
    return false;
}

}  // namespace

// The curve's time axis is the screen's width in inches: a screen 3 inches wide reads the curve at
// 3.
float MainCharacterSettingSO::GetMulSensorBaseOnScreenWidth() const {
    return _rotateSensorCurve.Evaluate(
        velmora::ScreenExtensions::PixelToInch(velmora::ScreenExtensions::Width()));
}

void MainCharacterSettingSO::ReadFields(const nlohmann::ordered_json& fields) {
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (!IsKnownField(it.key()))
                throw engine::JsonError("the aim setting has no field '" + it.key() + "'", it.key());
    // Read into a copy, so a file with one bad field leaves the asset as it was.
    MainCharacterSettingSO read = *this;
    // The base class is named outright, since a plain call would enter this override again without
    // end.
    read.SerializableScriptableObject::ReadFields(fields);
    if (const auto curve = fields.find("_rotateSensorCurve"); curve != fields.end()) {
        try {
            read._rotateSensorCurve = ReadCurve(*curve);
        } catch (const engine::JsonError& e) {
            throw e.Within("_rotateSensorCurve");
        }
    }
    engine::Json::ReadField(fields, "_rotateXSpeed", read._rotateXSpeed);
    engine::Json::ReadField(fields, "_rotateYSpeed", read._rotateYSpeed);
    // Taken before the assignment and set again after it, so the asset keeps its name whatever the
    // assignment does to it.
    const std::string name = Name();
    *this = std::move(read);
    SetName(name);
}

void MainCharacterSettingSO::RegisterAssetType() {
    engine::AssetDatabase::RegisterType<MainCharacterSettingSO>("MainCharacterSettingSO");
}

}  // namespace game
