#pragma once
// The aim's tuning: how much a drag turns the player's character.
//
// Authored fields (besides Guid and IntId):
//   "_rotateSensorCurve"  the sensitivity multiplier by the screen's width in inches: a list of keys
//                         {"time": inches, "value": multiplier, "inTangent": slope, "outTangent": slope}
//                         ("time" and "value" required, the slopes 0 unless given), in any order;
//   "_rotateXSpeed"       yaw speed (degrees per inch of drag per second of frame time);
//   "_rotateYSpeed"       pitch speed (the same units).
// Rules:
// - An unknown field, a key that is not such an object, two keys at one time or a value of the wrong
//   type throws JsonError at that place, and the asset stays as it was.
// - GetMulSensorBaseOnScreenWidth() evaluates the curve at ScreenExtensions::PixelToInch(Width()),
//   read at the call, so a change of screen is followed at once. Never changed at run time.
#include "engine/animation/AnimationCurve.h"
#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"

namespace game {

class MainCharacterSettingSO : public SerializableScriptableObject {
public:
    float RotateXSpeed() const { return _rotateXSpeed; }
    float RotateYSpeed() const { return _rotateYSpeed; }
    const engine::AnimationCurve& RotateSensorCurve() const { return _rotateSensorCurve; }

    float GetMulSensorBaseOnScreenWidth() const;

    void ReadFields(const nlohmann::ordered_json& fields) override;
    static void RegisterAssetType();

private:
    engine::AnimationCurve _rotateSensorCurve;
    float _rotateXSpeed = 0;
    float _rotateYSpeed = 0;
};

}  // namespace game
