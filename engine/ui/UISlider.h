#pragma once
// UI sliders: a value between a minimum and a maximum.
//
// Contract:
// - MinValue 0, MaxValue 1, Value 0 by default. Value is kept between the two bounds (whichever is
//   smaller counts as the lower one); a value that is not a number is ignored.
// - SetValue raises OnValueChanged(newValue) when the kept value changes, after it is stored;
//   SetValueWithoutNotify stores without raising. Changing a bound re-clamps the value and raises
//   OnValueChanged when that changes it.
// - NormalizedValue is (Value - MinValue) / (MaxValue - MinValue), 0 when the bounds are equal;
//   SetNormalizedValue(t) sets Value = lerp(MinValue, MaxValue, clamp01(t)).
// - The slider takes no pointer drags: code and authored bindings set its value.
// - Authored fields: "minValue", "maxValue", "value" (stored without notifying) and
//   "onValueChanged", calls authored as in engine/scene/AuthoredEvent.h that run with the new value
//   on every notified change, before the handlers of OnValueChanged().
#include "engine/core/Event.h"
#include "engine/scene/AuthoredEvent.h"
#include "engine/ui/UIElement.h"

namespace engine {

class Slider final : public UIElement {
public:
    static void AuthoredFields(FieldList<Slider>& fields);

    float MinValue() const { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    Event<float>& OnValueChanged() { return _onValueChanged; }
    AuthoredEvent<float>& AuthoredValueChanged() { return _authoredValueChanged; }

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);

    float _minValue = 0;
    float _maxValue = 1;
    float _value = 0;
    Event<float> _onValueChanged;
    AuthoredEvent<float> _authoredValueChanged;
};

}  // namespace engine
