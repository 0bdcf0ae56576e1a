/*
 * Keeps a slider's value inside two bounds that may stand in either order. The setters for the
 * value and the bounds all end in Set, which clamps, stores and then notifies, so a handler that
 * reads the slider sees the new value.
 */
#include "engine/ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

void Slider::AuthoredFields(FieldList<Slider>& fields) {
    fields.Add("minValue", &Slider::_minValue)
        .Add("maxValue", &Slider::_maxValue)
        .Add("value", &Slider::SetValueWithoutNotify)
        .Add("onValueChanged", &Slider::_authoredValueChanged);
}

float Slider::Clamped(float value) const {
    // std::clamp needs its lower bound first, so bounds of 10 and 0 are sorted before the call.
    return std::clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    const float kept = Clamped(value);
    if (kept == _value) return;
    _value = kept;
    if (!notify) return;
    _authoredValueChanged.Invoke(_value);
    _onValueChanged.Invoke(_value);
}

void Slider::SetMinValue(float value) {
    if (std::isnan(value)) return;
    _minValue = value;
    // Re-clamps the stored value: at 0.2, a new minimum of 0.5 moves it to 0.5 and notifies.
    Set(_value, true);
}

void Slider::SetMaxValue(float value) {
    if (std::isnan(value)) return;
    _maxValue = value;
    Set(_value, true);
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    // Equal bounds would divide zero by zero.
    if (_minValue == _maxValue) return 0;
    return (_value - _minValue) / (_maxValue - _minValue);
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    SetValue(Mathf::Lerp(_minValue, _maxValue, t));
}

}  // namespace engine
