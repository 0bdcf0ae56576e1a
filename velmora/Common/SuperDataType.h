#pragma once
// One remote-configuration value, kept as the text it arrived in and converted afresh on every read.
//
// Contract:
// - RawData() is the received text, never changed; it may be null (no text at all).
// - IntData / LongData / FloatData / BoolData parse the text with engine::Parse under the device's
//   current culture (engine::Culture::Current() at the moment of the read, not a fixed invariant one):
//   IntData / LongData take [white space][sign]digits[white space] and throw engine::FormatError for
//   anything else and engine::OverflowError beyond the type's range; FloatData takes the culture's
//   decimal and group separators and an exponent (FormatError otherwise); BoolData takes True or False in
//   any letter case (FormatError otherwise, digits included). A null text makes each of them throw
//   engine::ArgumentNullError. Nothing is caught here: the failure reaches the reader.
// - StringData() is the text unchanged (null when null) and never fails.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

class SuperDataType {
public:
    explicit SuperDataType(std::string rawData) : _rawData(std::move(rawData)) {}
    explicit SuperDataType(std::optional<std::string> rawData) : _rawData(std::move(rawData)) {}
    explicit SuperDataType(const char* rawData)
        : _rawData(rawData ? std::optional<std::string>(rawData) : std::nullopt) {}
    explicit SuperDataType(std::nullptr_t) {}

    const std::optional<std::string>& RawData() const { return _rawData; }

    std::int32_t IntData() const;
    std::int64_t LongData() const;
    float FloatData() const;
    bool BoolData() const;
    std::optional<std::string> StringData() const { return _rawData; }

private:
    const std::string* Text() const { return _rawData ? &*_rawData : nullptr; }

    std::optional<std::string> _rawData;
};

}  // namespace velmora
