/*
 * Turns stored integers into emoji types and types into their names.
 */
#include "_Game/Scripts/GamePlay/Emoji/EmojiType.h"

namespace game {

// A bare cast would accept any number, so the value is looked up in AllEmojiTypes; a type left out
// of that array is not found.
std::optional<EmojiType> EmojiTypeOf(std::int32_t intId) {
    for (EmojiType type : AllEmojiTypes)
        if (static_cast<std::int32_t>(type) == intId) return type;
    return std::nullopt;
}

std::string_view EmojiTypeName(EmojiType type) {
    switch (type) {
        case EmojiType::Angry:
            return "Angry";
        case EmojiType::Clown:
            return "Clown";
        case EmojiType::Cool:
            return "Cool";
        case EmojiType::Cry:
            return "Cry";
        case EmojiType::Evil:
            return "Evil";
        case EmojiType::Happy:
            return "Happy";
        case EmojiType::Vomit:
            return "Vomit";
    }
    // Reached only by a value that matches no enumerator.
    return "";
}

}  // namespace game
