#pragma once
// The identities on which character behaviour switches: each of the seven emoji assets carries one of
// these values as its authored IntId.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class EmojiType : std::int32_t {
    Angry = -453035497,
    Clown = 2034749431,
    Cool = 110508462,
    Cry = 2000767486,
    Evil = -2036699419,
    Happy = 1509124101,
    Vomit = -736474577,
};

inline constexpr std::array<EmojiType, 7> AllEmojiTypes = {
    EmojiType::Angry, EmojiType::Clown, EmojiType::Cool, EmojiType::Cry,
    EmojiType::Evil,  EmojiType::Happy, EmojiType::Vomit};

// The type whose value is intId, or nothing when no type has it.
std::optional<EmojiType> EmojiTypeOf(std::int32_t intId);
std::string_view EmojiTypeName(EmojiType type);

}  // namespace game
